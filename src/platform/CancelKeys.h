#pragma once
// The user's way to stop a long job that runs on the user-interface thread: Escape, or Ctrl+. (Cmd+.
// on a Mac). While a watch lives, the application's windows take no keyboard or mouse input: it is
// read only for the cancel keys and then dropped, so a click or a key meant for the busy window
// cannot start a second job inside the first.
#include <QObject>

namespace platform {

class CancelKeys final : public QObject {
public:
    CancelKeys();
    ~CancelKeys() override;
    CancelKeys(const CancelKeys&) = delete;
    CancelKeys& operator=(const CancelKeys&) = delete;

    // Reads the input waiting for the application: true when a cancel key was pressed since the
    // watch began or since the last call that said so.
    bool cancelled();

    // While it lives the watch is off, for a window that needs input of its own (a message).
    class Pause {
    public:
        explicit Pause(CancelKeys* keys);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        CancelKeys* keys;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed = false;
    void watch(bool on);
};

} // namespace platform
