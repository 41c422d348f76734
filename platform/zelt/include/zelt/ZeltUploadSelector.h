#pragma once

#include <zelt/Pallet.h>

#include <cstdint>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelt {

/// A view that the selector offers, under an id of the caller's.
struct ModelViewEntry
{
    std::int64_t id = 0;
    std::wstring name;
    bool ticked = false;
};

/// The views of one kind in the selector.
class ZeltModelViewGroup
{
public:
    explicit ZeltModelViewGroup(const QTreeWidgetItem& item)
        : m_item(&item)
    {}

    std::vector<std::int64_t> checkedModelViews() const;

private:
    const QTreeWidgetItem* m_item;
};

/// Asks which views go with a published version, and for the version's note.
class ZeltUploadSelector
{
public:
    enum class Result { Confirmed = 0, Cancelled = 1 };

    ZeltUploadSelector(const std::wstring& title, const std::wstring& message);

    void addGroup(const std::wstring& name, const std::vector<ModelViewEntry>& views);
    const std::vector<ZeltModelViewGroup>& groups() const { return m_groups; }
    std::wstring getVersionAnnotation() const;

    Result show();

private:
    QWidget m_content;
    QTreeWidget* m_tree;
    QPlainTextEdit* m_note;
    std::vector<ZeltModelViewGroup> m_groups;
    Pallet m_pallet;
};

} // namespace zelt
