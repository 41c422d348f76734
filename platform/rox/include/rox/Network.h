#pragma once

#include <QObject>

#include <atomic>

namespace rox {

/// Whether this process can reach the service. While it cannot, calls and jobs fail as network errors.
class Network : public QObject
{
    Q_OBJECT

public:
    static Network* Get();

    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected);

signals:
    void ConnectedChanged(bool connected);

private:
    std::atomic<bool> m_connected = true;
};

} // namespace rox
