// The application: it owns the shared state and the forms, and shows, hides
// and unloads forms by name. A form is loaded when it is first asked for
// (its Load runs then) and unloading destroys it, so the next showing loads
// it afresh with its defaults.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Places.h"
#include "shell/ChartHandOffs.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

class App;

// One form of the program: its window and controls, its handlers and its
// private procedures.
class FormModule {
public:
    FormModule(App& app, const std::string& name);
    // A form whose controls take this font: it is the form's before the
    // module's controls are added, as each control takes the form's font then.
    FormModule(App& app, const std::string& name, const platform::FontSpec& font);
    virtual ~FormModule();
    FormModule(const FormModule&) = delete;
    FormModule& operator=(const FormModule&) = delete;

    platform::Form& form() { return form_; }
    const std::string& name() const { return form_.name(); }

    // The form's Load event, run once when the form is loaded.
    virtual void Load() {}
    // Runs each time the form is shown (after its Load the first time), once
    // it is on the screen: what the form must bring up to date for the user
    // it does here, so that no other form has to ask it to.
    virtual void Shown() {}
    // Runs on every loaded form, shown or hidden, when the records and
    // earnings in memory were replaced or emptied under it.
    virtual void ModelChanged() {}
    // Runs on every loaded form when a form has put an amount into
    // InputValues for another to show (a helper's result for the form beneath it): a form
    // that shows that amount brings its box up to date here.
    virtual void InputValuesChanged() {}
    // The control that has the focus when the form is first shown.
    virtual platform::Control* initialFocus() { return nullptr; }
    // The section of the program's guide that F1 opens on this form ("" for
    // the top of the page).
    virtual std::string helpSection() const { return ""; }

protected:
    App& app;
    SharedState& state;
    platform::Form form_;
};

class App {
public:
    using Factory = std::function<std::unique_ptr<FormModule>(App&)>;

    // Everything in the one program folder: the settings file, the help pages, the printouts.
    explicit App(const std::string& programFolder);
    // The help pages and samples in one place, the user's files where the places put them.
    explicit App(platform::ProgramPlaces places);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    SharedState state;
    // The folder of the help pages, the icon and the samples.
    const std::string& programFolder() const { return places_.resourceFolder; }
    // A file the program ships (a help page, the icon).
    std::string pathOf(const std::string& fileName) const;
    // Where the settings, the printouts and the state between runs are kept.
    const platform::ProgramPlaces& places() const { return places_; }

    // A settings write that failed has been reported in this run.
    bool settingsFailureTold = false;
    // The database file last opened or saved in this run ("" none yet).
    std::string lastFile;

    void registerForm(const std::string& name, Factory factory);
    bool hasForm(const std::string& name) const;  // registered, loaded or not
    // Every form registered, in the order of registering.
    std::vector<std::string> formNames() const;
    // The chart kinds of the calculators registered, each with the form that hands it to the charts form.
    ChartHandOffs charts;

    // Told the name before load (and so show, showModal and get) throws
    // std::logic_error for a name nobody registered: a programming error,
    // which the tests turn into a failure even where a handler's guard shows
    // it as a message.
    std::function<void(const std::string& name)> onUnknownForm;
    bool isLoaded(const std::string& name) const;

    // The form, loaded first when it is not (its Load runs then). A name that
    // is not registered throws std::logic_error.
    FormModule& load(const std::string& name);
    template <class T>
    T& get(const std::string& name) {
        return dynamic_cast<T&>(load(name));
    }

    void show(const std::string& name);
    // Shows NAME in the place of the form `current`: NAME is loaded first, so
    // a form that cannot load leaves `current` on the screen.
    void showInstead(const std::string& current, const std::string& name);
    // Shows the form modally; `then` runs once it has been unloaded.
    void showModal(const std::string& name, std::function<void()> then = {});
    void hide(const std::string& name);
    // Hides and destroys the form (its window goes once the current event is handled).
    void unload(const std::string& name);
    // Tells every loaded form that the database in memory was replaced or emptied.
    void modelChanged();
    // Tells every loaded form that a form put an amount into InputValues for another to show.
    void inputValuesChanged();
    // Ends the run at once: every form closes, nothing is saved or asked.
    void quit();
    // Ends the run at the desktop's request (a signal): the records unsaved
    // stay kept for the next start (SharedState::journal), the database's
    // lock goes, and nothing is asked.
    void endAtOnce();
    // The desktop's session is being saved: the records unsaved are kept now.
    void keepUnsaved();

private:
    void showLoaded(FormModule& module, bool modal);
    // Runs the hook on every loaded form.
    void tellLoaded(void (FormModule::*hook)());
    platform::ProgramPlaces places_;
    std::map<std::string, Factory> factories_;
    std::vector<std::string> registered_;
    std::map<std::string, std::unique_ptr<FormModule>> loaded_;
    std::map<std::string, bool> shownOnce_;
    std::map<std::string, std::function<void()>> afterModal_;
};

// The program's guide, "How to Use the Program", and the page about the program.
inline constexpr const char* kGuidePage = "Trends.html";
inline constexpr const char* kAboutPage = "zlvhestr.html";

// Opens the help page beside the program (at the section named with
// <a name="section">, or at its top), or says that it cannot be found.
void openHelpPage(App& app, const std::string& page, const std::string& section = "");

}  // namespace zel
