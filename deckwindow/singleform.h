#pragma once

#include "mdichildform.h"

#include <type_traits>

namespace quillo {

// The single instance of a window. A window class derives from
// SingleForm<itself> after its widget base and befriends it, so that its
// constructor and Form_Load stay private:
//
//     class frmInfo : public MdiChildForm, public SingleForm<frmInfo> {
//         friend class SingleForm<frmInfo>;
//
// instance() creates the window when it does not exist: a child window is
// placed in the main window (FixedBorder: the user cannot resize it), then
// Form_Load runs, with the instance already known so that the load may
// reach the window through instance(). isLoaded() tells whether the window
// exists. The instance is forgotten when the window is destroyed, or
// earlier through forgetInstance() by a window that counts as gone as soon
// as it closes.
template <typename Form, bool FixedBorder = true>
class SingleForm {
public:
    static Form &instance()
    {
        if (!s_instance) {
            auto *form = new Form();
            s_instance = form;
            if constexpr (std::is_base_of_v<MdiChildForm, Form>)
                form->attachToMainWindow(FixedBorder);
            form->Form_Load();
        }
        return static_cast<Form &>(*s_instance);
    }

    static bool isLoaded() { return s_instance != nullptr; }

protected:
    SingleForm() = default;
    ~SingleForm() { forgetInstance(); }
    SingleForm(const SingleForm &) = delete;
    SingleForm &operator=(const SingleForm &) = delete;

    void forgetInstance()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

private:
    static inline SingleForm *s_instance = nullptr;
};

} // namespace quillo
