#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vesk {

/// The icon and the text of an error under a field. It takes no room while there is none.
class InlineError : public QWidget
{
    Q_OBJECT

public:
    explicit InlineError(QWidget* parent);

    void Show(const QString& message);

private:
    QLabel* m_text;
};

/// A field for a name, which it checks while it is typed. Lengths count UTF-16 units.
class NameField : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 45;

    struct Texts
    {
        QString placeholder;
        QString whenEmpty;
        QString whenTooLong;
    };

    explicit NameField(QWidget* parent);

    void SetTexts(const Texts& texts);

    /// Fills the field without checking it: an overlong name stays whole until it is edited.
    void Propose(const QString& name);

    /// Without the white space at both ends.
    QString GetName() const;

    /// False for an empty name. An error that is shown already stays as it is.
    bool CheckNotEmpty();
    void Highlight(const QString& message);

private:
    void OnNameLineEditChanged(const QString& text);

    QLineEdit* m_edit;
    InlineError* m_error;
    Texts m_texts;
};

/// At most `length` UTF-16 units of the text, without half of a surrogate pair at the end.
QString CutText(const QString& text, int length);

} // namespace vesk
