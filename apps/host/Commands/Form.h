#pragma once

#include <tund/Geometry.h>
#include <zelt/Pallet.h>

#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;

namespace host {

/// The modal form of a tool. Each field has its label as object name, and is read through the
/// function that adding it gives.
class Form : private QWidget, private zelt::IPalletEventHandler
{
public:
    template <class T>
    using Field = std::function<T()>;

    explicit Form(const std::wstring& title);

    /// The text is trimmed.
    Field<std::wstring> AddText(const QString& label, const std::wstring& text);

    /// A number that is left alone comes back as it was given, not rounded.
    Field<double> AddNumber(const QString& label, double value, const QString& unit = " mm", int decimals = 0);

    /// Three lengths in a row, named after the label with " X", " Y" and " Z".
    Field<tund::Vector3d> AddVector(const QString& label, const tund::Vector3d& value);
    Field<int> AddChoice(const QString& label, const QStringList& choices, int chosen = 0);

    /// Shows the form until it is cancelled, or `apply` has nothing to object to.
    void Run(std::function<std::wstring()> apply);

private:
    void OnHide() override { m_pallet.hide(); }
    bool OnConfirm() override;

    QFormLayout* m_layout;
    QLabel* m_objection;
    std::function<std::wstring()> m_apply;
    zelt::Pallet m_pallet;
};

} // namespace host
