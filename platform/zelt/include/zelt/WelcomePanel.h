#pragma once

#include <QFrame>
#include <QVariant>

#include <string>

class QLabel;
class QPushButton;

namespace zelt {

struct WelcomeLoginButtonInfo
{
    std::wstring text;
    std::wstring iconPath;
    QVariant value; ///< Handed to whoever answers the button.
};

/// The start page's card that names the user and offers the login.
class WelcomePanel : public QFrame
{
    Q_OBJECT

public:
    explicit WelcomePanel(QWidget* parent = nullptr);

    const std::wstring& loginTitle() const { return m_title; }
    void setLoginTitle(const std::wstring& title) { m_title = title; }

    const WelcomeLoginButtonInfo& buttonLogin() const { return m_button; }
    void setButtonLogin(const std::wstring& text, const std::wstring& iconPath, const QVariant& value);

    /// Shows the title and the button that were set.
    void refreshLoginWidget();

    void setLoginOffered(bool offered);

    /// A line below the title, about the account.
    void setAccountNote(const QString& note);

signals:
    void loginButtonClicked(const QVariant& value);

private:
    std::wstring m_title;
    WelcomeLoginButtonInfo m_button;
    QLabel* m_head;
    QLabel* m_titleLabel;
    QLabel* m_note;
    QPushButton* m_loginButton;
};

} // namespace zelt
