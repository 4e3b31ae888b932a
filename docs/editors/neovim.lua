-- onlinefileconfig's language server for every res/onlinefileconfig.xml (Neovim 0.7 and later).
vim.api.nvim_create_autocmd('BufRead', {
  pattern = 'onlinefileconfig.xml',
  callback = function(event)
    local id = vim.lsp.start_client({
      name = 'onlinefileconfig',
      cmd = { 'onlinefileconfig', 'lsp' },
      root_dir = vim.fn.fnamemodify(event.file, ':p:h:h'),  -- the add-on folder, which holds res/
      -- init_options = { installRoot = '/path/to/the/host' },  -- where known; an ignore list here
      -- would replace the add-on's onlinefileconfig.json's
    })
    vim.lsp.buf_attach_client(event.buf, id)
  end,
})
