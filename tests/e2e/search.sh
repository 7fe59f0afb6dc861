# Search and go to line in the real window: Ctrl+F finds a text below the caret,
# Ctrl+G moves the caret to a line; what is typed there is saved with F2.

printf 'alpha\nbeta\ngamma needle here\ndelta\nepsilon\n' >"$E2E_WORK/doc.txt"
start_editor doc.txt

# The caret starts on the first line; Enter in the dialog presses Find Next.
keys ctrl+f
wait_window Search
type_text 'NEEDLE'
keys Return
keys Escape
wait_window_gone Search
focus_editor
type_text 'pin'
keys F2
expect_file "$E2E_WORK/doc.txt" 'alpha\nbeta\ngamma pin here\ndelta\nepsilon\n'

# The dialog shows the search text, selected whole; the line number types over it.
keys ctrl+g
wait_window Goto
type_text '4'
keys Return
keys Escape
wait_window_gone Goto
focus_editor
type_text 'MARK '
keys F2
expect_file "$E2E_WORK/doc.txt" 'alpha\nbeta\ngamma pin here\nMARK delta\nepsilon\n'

# The line count goes to the last line itself, as any later line does.
keys ctrl+g
wait_window Goto
type_text '5'
keys Return
keys Escape
wait_window_gone Goto
focus_editor
type_text 'LAST '
keys F2
expect_file "$E2E_WORK/doc.txt" 'alpha\nbeta\ngamma pin here\nMARK delta\nLAST epsilon\n'

# Find Next goes on with the line number as its text: nothing below, so the box.
keys ctrl+l
wait_window Find
keys Return
wait_window_gone Find
quit_editor
