// The parameter forms of protocol lines by line TYPE; the communications hub opens a line's
// form through it. A type without a form opens nothing.
#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

namespace platform::db {
class Connection;
}

namespace plantforge {

class EditorContext;
class HubIedPage;

// What a line form may ask of the hub that opened it.
class LineFormHost
{
public:
    virtual ~LineFormHost() = default;
    // The TYPE of the line whose form is being opened (the Modbus form picks its variant).
    virtual int CurrentLineType() const = 0;
    // A BRIX_M_ME row the form wrote: the hub's close pass leaves its address as written.
    virtual void KeepBackMeasurement(long long idPt) = 0;
};

// A line's modal parameter form: filled by LoadProtocol for an existing PROTOCOLS row, closed
// with Accepted only after its own save of its parameter, binding and remote rows succeeded.
class LineForm : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    virtual void LoadProtocol(long long lineId, int lineType) = 0;
};

using LineFormFactory =
    std::function<LineForm *(platform::db::Connection &db, LineFormHost &host, QWidget *owner)>;

// The hub's IEC 61850 page; without one the hub shows an empty page.
using HubIedPageFactory = std::function<HubIedPage *(EditorContext &context, QWidget *parent)>;

class LineFormRegistry
{
public:
    void setIedPage(HubIedPageFactory factory) { m_iedPage = std::move(factory); }
    const HubIedPageFactory &iedPage() const { return m_iedPage; }
    // A later add for the same type replaces the earlier one.
    void add(int lineType, LineFormFactory factory) { m_factories.insert(lineType, std::move(factory)); }
    const LineFormFactory *find(int lineType) const
    {
        const auto it = m_factories.constFind(lineType);
        return it == m_factories.cend() ? nullptr : &it.value();
    }

private:
    QHash<int, LineFormFactory> m_factories;
    HubIedPageFactory m_iedPage;
};

} // namespace plantforge
