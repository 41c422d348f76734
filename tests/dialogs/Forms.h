/*
 * Helpers for tests that operate dialogs: they find widgets by type and object name, look for
 * visible text and check that a press is refused.
 */
#pragma once

#include <support/AddinTest.h>

#include <QLineEdit>

namespace forms {

template <class T>
T& Find(QWidget& window, const char* name)
{
    // findChild returns null for an unknown name; throwing then fails the test with that name
    // instead of crashing on the reference.
    T* widget = window.findChild<T*>(name);
    if (!widget)
        throw std::logic_error(std::string("The window has no ") + name);
    return *widget;
}

inline QLineEdit& Name(QWidget& window)
{
    return Find<QLineEdit>(window, "nameEdit");
}

inline bool Shows(QWidget& window, const QString& text)
{
    return support::VisibleText(window).contains(text);
}

/// Presses the button, which has to leave the window open with that error.
inline void ExpectRefusal(QWidget& window, const QString& button, const QString& error)
{
    EXPECT_TRUE(support::Press(window, button));
    EXPECT_TRUE(window.isVisible());
    EXPECT_THAT(support::VisibleText(window).toStdString(), testing::HasSubstr(error.toStdString()));
}

} // namespace forms
