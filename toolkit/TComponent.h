// Components: objects with a name, owned and destroyed by their owner; and the event type of handlers.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Something with a name that its owner destroys.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent *Owner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    TComponent *Owner() const { return m_owner; }

    // Owned components in creation order.
    const std::vector<TComponent *> &Components() const { return m_components; }
    TComponent *FindComponent(const QString &name) const;

protected:
    // Destroys the owned components, newest first; owners call it while still whole.
    void destroyComponents();

private:
    QString m_name;
    TComponent *m_owner;
    std::vector<TComponent *> m_components;
};
