// One dialog in the real window for a test (offscreen Qt): the Qt
// application made once for the process, a dialog backend installed while
// the test's program lives, and the test's look run from the dialog's own
// loop once it is up.
//
//   OffscreenDialogs<> qt("my_qt_test");
//   MyDlg d;  qt.whenRunning([&](QWidget* top) { ...; d.EndDialog(IDOK); });  d.DoModal();
#pragma once
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "fw/fw.h"
#include "fwqt/qt_backend.h"
#include "qt_home.h"

using qt_home::pump;

template <class Backend = fwqt::QtBackend>
class OffscreenDialogs {
public:
    explicit OffscreenDialogs(const char* program) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);   // also when started by hand
        static std::string name = program;
        static int argc = 1;
        static char* argv[] = {name.data(), nullptr};
        static auto* app = new fwqt::Application(argc, argv);   // lives for the process
        (void)app;
        m_old = fw::setBackend(&backend);
    }
    ~OffscreenDialogs() {
        backend.setShownHook({});
        fw::setBackend(m_old);
    }
    OffscreenDialogs(const OffscreenDialogs&) = delete;
    OffscreenDialogs& operator=(const OffscreenDialogs&) = delete;

    // The next dialog shown runs look from its own loop, its window given.
    void whenRunning(std::function<void(QWidget*)> look) {
        backend.setShownHook([this, look](fw::Window&, QWidget* top) {
            backend.setShownHook({});
            QTimer::singleShot(0, top, [look, top] { look(top); });
        });
    }

    Backend backend;

private:
    fw::Backend* m_old = nullptr;
};
