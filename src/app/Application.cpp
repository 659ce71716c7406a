/*
 * Turns whatever an event handler throws into a class name and a text with the call stack. Qt
 * delivers events through notify, which on an exception calls describeCurrentException and hands
 * the result to Routines::theapp, or to the log while that pointer is null. A Quit event reaches
 * event, where _FileQuit_Action can call it off.
 */
#include "app/Application.h"

#include "app/Kestrova.h"
#include "base/Routines.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <exception>
#include <memory>
#include <typeinfo>

namespace {
QString demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && out ? out.get() : name);
}

QString stackText() {
    void* frames[32];
    int n = backtrace(frames, 32);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
    QString text;
    // Frame 0 is stackText itself, so the listing starts at 1. When backtrace_symbols returns null
    // the text stays empty.
    for (int i = 1; symbols && i < n; ++i) text += QStringLiteral("\n  ") + QString::fromLocal8Bit(symbols.get()[i]);
    return text;
}
} // namespace

QString describeCurrentException(QString* message) {
    std::type_info* type = abi::__cxa_current_exception_type();
    QString className = type ? demangle(type->name()) : QStringLiteral("unknown");
    try {
        // Rethrown only to learn the type, so call this inside a catch block: a bare throw with no
        // exception in flight ends the program.
        throw;
    } catch (const std::exception& e) {
        *message = QString::fromUtf8(e.what());
    } catch (...) {
        *message = QString();
    }
    *message += stackText();
    return className;
}

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    prepareProcess();
    setIdentity();
}

void KestrovaApplication::setIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
}

bool KestrovaApplication::event(QEvent* e) {
    if (e->type() == QEvent::Quit && Routines::theapp && !Routines::theapp->_FileQuit_Action()) {
        // The base class would carry out the quit, so a refused one must return before reaching
        // it.
        e->ignore();
        return true;
    }
    return QApplication::event(e);
}

bool KestrovaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        QString message;
        const QString className = describeCurrentException(&message);
        if (Routines::theapp)
            Routines::theapp->Event_UnhandledException(className, message);
        else
            Routines::WriteLog(QStringLiteral("Unhandled exception ") + className + u' ' + message);
        return false;
    }
}
