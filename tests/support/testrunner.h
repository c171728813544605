#pragma once
// Registers a Qt Test class under its file's name (tst_foo.cpp -> "tst_foo").
// The folder's executable runs one class by that name (CTest runs each so).
#include <QObject>
#include <functional>

namespace tst {
void registerTest(const char* file, std::function<QObject*()> make);
}

#define RIS_TEST(Class)                                                                                                \
    namespace {                                                                                                        \
    const bool registered_##Class = (tst::registerTest(__FILE__, [] { return new Class; }), true);                     \
    }
