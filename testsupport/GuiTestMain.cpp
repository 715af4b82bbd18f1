// Test entry for code that needs a Qt GUI application (pixmaps, fonts,
// widgets); runs on the offscreen platform unless told otherwise.
#ifdef KORVEL_TEST_WIDGETS
#include <QtWidgets/QApplication>
using TestApplication = QApplication;
#else
#include <QtGui/QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer checks at the end of the process. A library unloaded before
// then (the OpenGL driver goes with the display) leaves the blocks its own
// data still held as leaks of an unnamed module that no suppression can name,
// so under AddressSanitizer libraries stay loaded.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A crash prints its call stack; the sanitizers print their own.
    google::InstallFailureSignalHandler();
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
