;;; Emacs with Eglot as the author's editor, in batch mode, set up as the README says
;;; (REZ_SETUP): it opens an add-on's onlinefileconfig.xml, sees every diagnostic that check
;;; reports at the same places, and on mistakes of other lines than the first takes the code
;;; action that RET takes in Eglot's menu: that line's fix, applied where check says. Run by
;;; eglot_session.cmake, which passes:
;;;   REZ_TOOL        the onlinefileconfig program, found on PATH as the set-up expects
;;;   REZ_SETUP       the set-up, docs/editors/eglot.el
;;;   REZ_FILE        the copy of the add-on's onlinefileconfig.xml to open
;;;   REZ_CHECK_JSON  what check --format=json reported on that file
(require 'json)
(require 'cl-lib)

(defun rez-fail (format-string &rest arguments)
  (princ (concat "eglot_session: " (apply #'format format-string arguments) "\n") #'external-debugging-output)
  (kill-emacs 1))

(defun rez-wait (what predicate)
  "Runs the command loop's hooks and reads the server until PREDICATE holds, for 30 seconds."
  (let ((until (+ (float-time) 30)))
    (while (not (funcall predicate))
      (when (> (float-time) until)
        (rez-fail "no %s after 30 seconds" what))
      (run-hooks 'post-command-hook)
      (accept-process-output nil 0.05))))

(defun rez-place (position)
  "POSITION as check counts it: line from 1, column in code points from 1."
  (save-excursion
    (goto-char position)
    (format "%d:%d" (line-number-at-pos) (1+ (current-column)))))

(defun rez-lsp-diagnostic (diagnostic)
  (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data diagnostic))))

(defun rez-shown ()
  "Each diagnostic Flymake holds from Eglot: place, severity, message and rule."
  (sort (cl-loop for diagnostic in (flymake-diagnostics)
                 for lsp = (rez-lsp-diagnostic diagnostic)
                 when lsp
                 collect (format "%s: %s: %s [%s]" (rez-place (flymake-diagnostic-beg diagnostic))
                                 (pcase (flymake-diagnostic-type diagnostic)
                                   ('eglot-error "error") ('eglot-warning "warning") (_ "note"))
                                 (plist-get lsp :message) (plist-get lsp :code)))
        #'string<))

(defun rez-reported (diagnostics)
  (sort (mapcar (lambda (diagnostic)
                  (format "%d:%d: %s: %s [%s]" (gethash "line" diagnostic) (gethash "column" diagnostic)
                          (gethash "severity" diagnostic) (gethash "message" diagnostic)
                          (gethash "rule" diagnostic)))
                diagnostics)
        #'string<))

(defun rez-position (line column)
  (save-excursion
    (goto-char (point-min))
    (forward-line (1- line))
    (forward-char (1- column))
    (point)))

(defun rez-press-return (_prompt _collection &optional _predicate _require-match _initial _history default
                                 &rest _)
  "What RET gives in the minibuffer, left empty: the default."
  (if (consp default) (car default) default))

(defun rez-take-fix (diagnostic)
  "Puts point on DIAGNOSTIC's mistake and takes the code action RET takes; checks that its
line, and only it, now reads as check's fix says."
  (let* ((fix (gethash "fix" diagnostic))
         (line (gethash "line" fix))
         (before (split-string (buffer-string) "\n"))
         (start (rez-position line (gethash "column" fix)))
         (end (rez-position (gethash "endLine" fix) (gethash "endColumn" fix)))
         (expected (concat (save-excursion (goto-char start) (buffer-substring (line-beginning-position) start))
                           (gethash "replacement" fix)
                           (save-excursion (goto-char end) (buffer-substring end (line-end-position))))))
    (goto-char (rez-position (gethash "line" diagnostic) (gethash "column" diagnostic)))
    (let ((last-nonmenu-event ?\r)
          (completing-read-function #'rez-press-return))
      (call-interactively #'eglot-code-actions))
    (rez-wait (format "change for %s" (gethash "rule" diagnostic))
              (lambda () (not (equal (split-string (buffer-string) "\n") before))))
    (let ((after (split-string (buffer-string) "\n")))
      (unless (equal (nth (1- line) after) expected)
        (rez-fail "RET at %d:%d took another action: line %d reads\n%s\ninstead of\n%s"
                  (gethash "line" diagnostic) (gethash "column" diagnostic) line (nth (1- line) after) expected))
      (cl-loop for i from 0 below (max (length before) (length after))
               unless (or (= i (1- line)) (equal (nth i before) (nth i after)))
               do (rez-fail "taking the fix of line %d changed line %d" line (1+ i))))))

(defun rez-session ()
  (let* ((check (with-temp-buffer
                  (insert-file-contents (getenv "REZ_CHECK_JSON"))
                  (json-parse-buffer)))
         (diagnostics (append (gethash "diagnostics" (aref (gethash "files" check) 0)) nil))
         (expected (rez-reported diagnostics))
         (tool-folder (file-name-directory (getenv "REZ_TOOL"))))
    (setenv "PATH" (concat tool-folder path-separator (getenv "PATH")))
    (push tool-folder exec-path)
    (load (getenv "REZ_SETUP") nil t)
    (find-file (getenv "REZ_FILE"))
    (unless (eq major-mode 'onlinefileconfig-mode)
      (rez-fail "the file opened in %s" major-mode))
    (rez-wait "diagnostics" (lambda () (= (length (rez-shown)) (length expected))))
    (unless (equal (rez-shown) expected)
      (rez-fail "Eglot shows\n%s\ncheck reports\n%s" (string-join (rez-shown) "\n") (string-join expected "\n")))
    ;; The first fixable mistake on each line but the first such line, from the last up, so that
    ;; no fix moves another's place.
    (let* ((fixable (cl-remove-if-not (lambda (d) (hash-table-p (gethash "fix" d))) diagnostics))
           (lines (delete-dups (mapcar (lambda (d) (gethash "line" d)) fixable)))
           (taken (cl-loop for line in (cdr lines)
                           collect (cl-find line fixable :key (lambda (d) (gethash "line" d))))))
      (when (< (length taken) 2)
        (rez-fail "the add-on has fixable mistakes on %d lines; the session needs 3" (length lines)))
      (dolist (diagnostic (reverse taken))
        (rez-take-fix diagnostic))
      (princ (format "eglot_session: %d diagnostics as check reports them; RET took the fix of lines %s\n"
                     (length expected) (mapconcat (lambda (d) (number-to-string (gethash "line" d))) taken ", "))))
    (set-buffer-modified-p nil)
    (eglot-shutdown (eglot-current-server))
    (kill-emacs 0)))

(condition-case problem
    (rez-session)
  (error (rez-fail "%s" (error-message-string problem))))
