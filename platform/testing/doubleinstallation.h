#pragma once

namespace quillo {

// Installs a test double through its setter for as long as this member
// lives, then puts back the double of the same kind installed before it
// (doubles can nest), or none: what the program installed itself is not
// put back. A double declares it as its last member, initialised with
// this, so that it is installed once built and uninstalled first.
template <typename Interface, void (*Install)(Interface *)>
class DoubleInstallation {
public:
    explicit DoubleInstallation(Interface *installed)
        : m_previous(s_installed)
    {
        s_installed = installed;
        Install(installed);
    }

    ~DoubleInstallation()
    {
        s_installed = m_previous;
        Install(m_previous);
    }

    DoubleInstallation(const DoubleInstallation &) = delete;
    DoubleInstallation &operator=(const DoubleInstallation &) = delete;

private:
    // The accessors cannot tell what is installed, so it is kept here.
    static inline Interface *s_installed = nullptr;
    Interface *m_previous;
};

} // namespace quillo
