-- Neovim as the author's editor, headless, set up as the README says (REZ_SETUP): it opens an
-- add-on's onlinefileconfig.xml, sees every diagnostic that check reports at the same places
-- (read through vim.diagnostic.get), applies a code action's edit and sees its diagnostic go,
-- and hovers a flag to read what the host reads. Run by neovim_session.cmake, which passes:
--   REZ_TOOL        the onlinefileconfig program, found on PATH as the set-up expects
--   REZ_SETUP       the set-up, docs/editors/neovim.lua
--   REZ_FILE        the copy of the add-on's onlinefileconfig.xml to open
--   REZ_CHECK_JSON  what check --format=json reported on that file
local function fail(message)
  io.stderr:write('neovim_session: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local function expect(condition, message)
  if not condition then
    error(message, 2)
  end
end

local function read(path)
  local file = assert(io.open(path, 'r'))
  local text = file:read('*a')
  file:close()
  return text
end

-- A place as check counts it: line from 1, column in code points from 1.
local function place(bufnr, lnum, col)
  local line = vim.api.nvim_buf_get_lines(bufnr, lnum, lnum + 1, false)[1] or ''
  return string.format('%d:%d', lnum + 1, vim.str_utfindex(line, col) + 1)
end

local severities = { [vim.diagnostic.severity.ERROR] = 'error', [vim.diagnostic.severity.WARN] = 'warning',
                     [vim.diagnostic.severity.INFO] = 'note' }

local function shown(bufnr)
  local diagnostics = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(bufnr)) do
    table.insert(diagnostics, string.format('%s: %s: %s [%s]', place(bufnr, diagnostic.lnum, diagnostic.col),
      severities[diagnostic.severity], diagnostic.message, diagnostic.code))
  end
  table.sort(diagnostics)
  return diagnostics
end

local function reported(check)
  local diagnostics = {}
  for _, diagnostic in ipairs(check.files[1].diagnostics) do
    table.insert(diagnostics, string.format('%d:%d: %s: %s [%s]', diagnostic.line, diagnostic.column,
      diagnostic.severity, diagnostic.message, diagnostic.rule))
  end
  table.sort(diagnostics)
  return diagnostics
end

local function request(bufnr, method, params)
  local responses = vim.lsp.buf_request_sync(bufnr, method, params, 20000)
  expect(responses, method .. ': no answer')
  for _, response in pairs(responses) do
    expect(not response.err, method .. ': ' .. vim.inspect(response.err))
    return response.result
  end
end

local function session()
  local file = os.getenv('REZ_FILE')
  local expected = reported(vim.fn.json_decode(read(os.getenv('REZ_CHECK_JSON'))))
  vim.env.PATH = vim.fn.fnamemodify(os.getenv('REZ_TOOL'), ':h') .. ':' .. vim.env.PATH
  dofile(os.getenv('REZ_SETUP'))
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local bufnr = vim.api.nvim_get_current_buf()
  local client_id
  local function attached()
    for id, client in pairs(vim.lsp.buf_get_clients(bufnr)) do
      if client.name == 'onlinefileconfig' then
        client_id = id
      end
    end
    return client_id
  end
  expect(vim.wait(20000, attached, 20), 'the set-up attached no server to ' .. file)

  expect(vim.wait(20000, function() return #vim.diagnostic.get(bufnr) > 0 end, 20), 'no diagnostics')
  local seen = shown(bufnr)
  expect(vim.deep_equal(seen, expected),
    'shown:\n' .. table.concat(seen, '\n') .. '\nbut check reports:\n' .. table.concat(expected, '\n'))

  -- The host's reading of allowShare="no", on hover.
  local line = vim.fn.search('allowShare="no"') - 1
  local column = vim.fn.col('.') - 1
  local position = { line = line, character = column }
  local hovered = request(bufnr, 'textDocument/hover',
    { textDocument = vim.lsp.util.make_text_document_params(bufnr), position = { line = line, character = column + 12 } })
  expect(hovered and hovered.contents.value:find('The host reads `no` as **true**', 1, true),
    'hover: ' .. vim.inspect(hovered))

  -- Its fix-it, applied as an editor applies it; the change goes back to the server.
  local client = vim.lsp.get_client_by_id(client_id)
  local actions = request(bufnr, 'textDocument/codeAction', {
    textDocument = vim.lsp.util.make_text_document_params(bufnr),
    range = { start = position, ['end'] = position },
    context = { diagnostics = {} },
  })
  -- Neovim 0.7 does not announce isPreferred, so the server leaves it out: the fix by its title.
  local announced = ((client.config.capabilities or {}).textDocument or {}).codeAction or {}
  local fix
  for _, action in ipairs(actions or {}) do
    expect(announced.isPreferredSupport or action.isPreferred == nil,
      'isPreferred sent unannounced: ' .. vim.inspect(action))
    if action.title == 'Replace "no" with "false"' then
      fix = action
    end
  end
  expect(fix and fix.title == 'Replace "no" with "false"', 'code actions: ' .. vim.inspect(actions))
  vim.lsp.util.apply_workspace_edit(fix.edit, client.offset_encoding)
  expect(vim.api.nvim_buf_get_lines(bufnr, line, line + 1, false)[1]:find('allowShare="false"', 1, true),
    'the edit was not applied')
  expect(vim.wait(20000, function() return #vim.diagnostic.get(bufnr) == #expected - 1 end, 20),
    'after the fix: ' .. table.concat(shown(bufnr), '\n'))
  for _, diagnostic in ipairs(shown(bufnr)) do
    expect(not diagnostic:find('allowShare="no"', 1, true), 'still shown: ' .. diagnostic)
  end

  local after = request(bufnr, 'textDocument/hover',
    { textDocument = vim.lsp.util.make_text_document_params(bufnr), position = { line = line, character = column + 13 } })
  expect(after and after.contents.value:find('The host reads `false` as **false**', 1, true),
    'hover after the fix: ' .. vim.inspect(after))
  vim.lsp.stop_client(client_id)
end

local ok, problem = pcall(session)
if not ok then
  fail(tostring(problem))
end
vim.cmd('qall!')
