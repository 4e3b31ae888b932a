;;; onlinefileconfig's language server for every res/onlinefileconfig.xml (Emacs 28, Eglot 1.9).
(require 'eglot)
(define-derived-mode onlinefileconfig-mode nxml-mode "OnlineFileConfig"
  "nXML mode for an add-on's res/onlinefileconfig.xml, checked by onlinefileconfig lsp.")
(add-to-list 'auto-mode-alist '("/res/onlinefileconfig\\.xml\\'" . onlinefileconfig-mode))
;; Where the host's folder is known: ("onlinefileconfig" "lsp" :initializationOptions
;; (:installRoot "/path/to/the/host")). An :ignore list there would replace the add-on's
;; onlinefileconfig.json's.
(add-to-list 'eglot-server-programs '(onlinefileconfig-mode "onlinefileconfig" "lsp"))
(add-hook 'onlinefileconfig-mode-hook #'eglot-ensure)
