// Components: ownership by an owner, which destroys them, and lookup by name.
#include "toolkit/TComponent.h"

TComponent::TComponent(TComponent *Owner) : m_owner(Owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    destroyComponents();
    if (m_owner)
        std::erase(m_owner->m_components, this);
}

void TComponent::destroyComponents()
{
    while (!m_components.empty())
        delete m_components.back(); // its destructor takes it off the list
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    for (TComponent *component : m_components)
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}
