// What the tests of the real program share: a folder of its own for each
// test, a private installation in it, the event pump, and the loop that
// takes the program's exit.
#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "fw/registry.h"

namespace qt_home {

// Runs the event loop for at least ms milliseconds (at least once).
inline void pump(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

// <KAVRIN_TEST_TMP or /tmp>/<suite>/<the running test's name>: ctest runs
// the tests of a file side by side.
inline std::filesystem::path testFolder(const char* suite) {
    const char* base = std::getenv("KAVRIN_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(base ? base : "/tmp") / suite / (info ? info->name() : "any");
}

// A fresh installation in dir: the machine registry naming dir/home (with
// data/) as the installation folder, and the user registry, the data home
// and the runtime folder (the user's alone) in dir.
inline void privateInstallation(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::create_directories(dir / "home" / "data");
    fs::permissions(dir / "run", fs::perms::owner_all);
    std::ofstream(dir / "machine.reg") << "[SOFTWARE\\ondrel\\kavrin]\nxpfileloc=" << (dir / "home").string() << "\n";
    setenv("KAVRIN_MACHINE_REGISTRY", (dir / "machine.reg").c_str(), 1);
    setenv("KAVRIN_USER_REGISTRY", (dir / "user.reg").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    fw::registry::reload();
}

// An exit ends the program's message loop; a loop runs here to take it, so
// the next program of this process starts with loops that run.
inline void takeTheExit() {
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &safety, [] { QCoreApplication::exit(0); });
    safety.start(200);
    QCoreApplication::exec();
    pump(10);
}

}  // namespace qt_home
