#pragma once
// Context help asked for by a command: its page beside the work, and kept usable over the modal
// window the command then runs.
class QDialog;
class QWidget;

namespace ContextHelp {
// Shows the context help page (a topic word) when context help is on; nothing otherwise.
void show(const char* page, QWidget* caller);
// Once the dialog runs modally, a help window that is showing comes in front of it as its own, so
// that it can still be scrolled and clicked; when the dialog is done it is a window of its own again.
void keepOver(QDialog& dialog);
} // namespace ContextHelp
