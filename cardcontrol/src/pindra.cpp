/*
 * Holds a fixed table of class names and factory functions: CreateControl scans it for an exact
 * name match and builds that control under the given parent, and ControlClassNames returns the
 * table's names in table order.
 */
#include <pindra/pindra.h>

#include <iterator>

namespace Pindra {

namespace {

// The classes of the library, by the names hosts create them with.
struct ControlClass {
    const char *name;
    QWidget *(*create)(QWidget *parent);
};

QWidget *NewTavlet(QWidget *parent)
{
    return new Tavlet(parent);
}

constexpr ControlClass kClasses[] = {
    {TavletClassName, &NewTavlet},
};

} // namespace

QWidget *CreateControl(const QString &className, QWidget *parent)
{
    for (const ControlClass &c : kClasses) {
        // The comparison is case-sensitive, so "pindra.tavlet" matches nothing and yields nullptr.
        if (className == QLatin1String(c.name))
            return c.create(parent);
    }
    return nullptr;
}

QStringList ControlClassNames()
{
    QStringList names;
    names.reserve(qsizetype(std::size(kClasses)));
    for (const ControlClass &c : kClasses)
        names << QLatin1String(c.name);
    return names;
}

} // namespace Pindra
