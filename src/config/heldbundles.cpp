// The bundles held in memory for Qt, process-wide, and the registrations that refer to them.
#include "iconbundle.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QtCore/QResource>

namespace rezurodizuvezuzozar::IconBundle {

namespace {

struct HeldBundle
{
    QByteArray bytes;
    int registrations = 0;
    // Qt may read it for as long as the process lives, though no registration of ours refers
    // to it any more: a QResource or QFile of the host that was opened on it kept Qt's hold on
    // it past the unregistering, and Qt 5 tells no one when that hold ends; or an exception
    // left it unknown whether Qt took it.
    bool pinned = false;

    const uchar *data() const { return reinterpret_cast<const uchar *>(bytes.constData()); }
};

struct Registration
{
    QString path;
    HeldBundle *bundle;
};

// Every bundle this library registered and still holds, and each registration by the path it
// was made for, oldest first. The registrations and what they refer to outlive the
// configuration object, as Qt's registrations of files do.
class HeldBundles
{
public:
    bool add(const QString &path, const QByteArray &bytes);
    bool removeOne(const QString &path);
    bool isEmpty() const { return m_bundles.empty(); }

private:
    HeldBundle *find(const QByteArray &bytes) const;
    void releaseIfUnused(HeldBundle *bundle);

    std::vector<std::unique_ptr<HeldBundle>> m_bundles;
    std::vector<Registration> m_registrations;
    qint64 m_heldBytes = 0;
};

// Made by the first registration and deleted as soon as it holds nothing, so that a library
// unloaded after its last registration was undone leaves nothing behind. Nothing deletes it at
// unload: the bundles it still holds then are read by Qt for as long as the process lives.
HeldBundles *theHeldBundles = nullptr;

void deleteHeldBundlesIfEmpty()
{
    if (theHeldBundles && theHeldBundles->isEmpty()) {
        delete theHeldBundles;
        theHeldBundles = nullptr;
    }
}

HeldBundle *HeldBundles::find(const QByteArray &bytes) const
{
    for (const std::unique_ptr<HeldBundle> &held : m_bundles) {
        if (held->bytes == bytes)
            return held.get();
    }
    return nullptr;
}

bool HeldBundles::add(const QString &path, const QByteArray &bytes)
{
    // Whatever may fail for want of memory is done before Qt is told.
    m_registrations.reserve(m_registrations.size() + 1);
    HeldBundle *bundle = find(bytes);
    if (!bundle) {
        // A pinned copy counts as long as it is held: for the life of the process.
        if (bytes.size() > kMaxHeldBytes - m_heldBytes)
            return false;
        std::unique_ptr<HeldBundle> added(new HeldBundle);
        added->bytes = bytes;
        m_bundles.reserve(m_bundles.size() + 1);
        bundle = added.get();
        m_bundles.push_back(std::move(added));
        m_heldBytes += bytes.size();
    }
    bool registered = false;
    try {
        registered = QResource::registerResource(bundle->data(), QString());
    } catch (...) {
        bundle->pinned = true;
        throw;
    }
    if (registered) {
        m_registrations.push_back({path, bundle});
        ++bundle->registrations;
    } else {
        releaseIfUnused(bundle);
    }
    return registered;
}

bool HeldBundles::removeOne(const QString &path)
{
    const auto registration = std::find_if(m_registrations.begin(), m_registrations.end(),
                                           [&path](const Registration &r) { return r.path == path; });
    if (registration == m_registrations.end())
        return false;
    HeldBundle *const bundle = registration->bundle;
    m_registrations.erase(registration);
    --bundle->registrations;
    // False when Qt's record of it lives on in an object still reading from the bytes.
    if (!QResource::unregisterResource(bundle->data(), QString()))
        bundle->pinned = true;
    releaseIfUnused(bundle);
    return true;
}

void HeldBundles::releaseIfUnused(HeldBundle *bundle)
{
    if (bundle->registrations > 0 || bundle->pinned)
        return;
    m_heldBytes -= bundle->bytes.size();
    m_bundles.erase(std::find_if(m_bundles.begin(), m_bundles.end(),
                                 [bundle](const std::unique_ptr<HeldBundle> &held) { return held.get() == bundle; }));
}

} // namespace

bool registerIfSafe(const QString &path)
{
    const QByteArray bytes = readIfSafe(path);
    if (bytes.isEmpty())
        return false;
    if (!theHeldBundles)
        theHeldBundles = new HeldBundles;
    bool registered = false;
    try {
        registered = theHeldBundles->add(path, bytes);
    } catch (...) {
        deleteHeldBundlesIfEmpty();
        throw;
    }
    deleteHeldBundlesIfEmpty();
    return registered;
}

bool unregisterOne(const QString &path)
{
    if (!theHeldBundles)
        return false;
    const bool removed = theHeldBundles->removeOne(path);
    deleteHeldBundlesIfEmpty();
    return removed;
}

} // namespace rezurodizuvezuzozar::IconBundle
