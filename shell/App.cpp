/*
 * Keeps the program's forms by name: a form is built by its registered factory when first asked
 * for, then shown, hidden and finally unloaded. Showing goes through load, so a form has passed
 * its Load hook before its window appears here. Hiding keeps the module and its contents, while
 * unloading drops it, so the next show builds it afresh.
 */
#include "shell/App.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/Services.h"

namespace zel {

using namespace values;

FormModule::FormModule(App& app, const std::string& name) : app(app), state(app.state), form_(name) {
    // F1 on every form opens the guide where it tells of the form.
    form_.onHelp = [this] { openHelpPage(this->app, kGuidePage, helpSection()); };
}

FormModule::FormModule(App& app, const std::string& name, const platform::FontSpec& font) : FormModule(app, name) {
    form_.setFont(font);
}

FormModule::~FormModule() = default;

App::App(const std::string& programFolder) : App(platform::placesInFolder(programFolder)) {}

App::App(platform::ProgramPlaces places) : places_(std::move(places)) {}

App::~App() {
    for (auto& [name, module] : loaded_) module->form().hide();
}

// An absolute fileName replaces the resource folder, as the path operator / does; a relative one
// is joined to it.
std::string App::pathOf(const std::string& fileName) const {
    return (std::filesystem::path(places_.resourceFolder) / fileName).string();
}

void App::registerForm(const std::string& name, Factory factory) {
    // Registering a name again replaces its factory but does not list the name twice, so formNames
    // keeps the order of first registration.
    if (factories_.count(name) == 0) registered_.push_back(name);
    factories_[name] = std::move(factory);
}

bool App::hasForm(const std::string& name) const {
    return factories_.count(name) != 0;
}

std::vector<std::string> App::formNames() const {
    return registered_;
}

bool App::isLoaded(const std::string& name) const {
    return loaded_.count(name) != 0;
}

FormModule& App::load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        if (onUnknownForm) onUnknownForm(name);
        throw std::logic_error("No form is registered as " + name + ".");
    }
    auto& module = loaded_[name];
    {
        // The form is built in one go: its controls take their sizes as they are placed.
        platform::DeferredSizes building;
        module = factory->second(*this);
    }
    shownOnce_[name] = false;
    try {
        // The module already stands in loaded_, so a Load that asks for its own form gets this one
        // instead of building a second.
        module->Load();
    } catch (...) {
        // A form whose Load fails is not left half loaded.
        module->form().hide();
        loaded_.erase(name);
        throw;
    }
    return *module;
}

void App::showLoaded(FormModule& module, bool modal) {
    if (modal)
        module.form().showModal();
    else
        module.form().show();
    // False only between load and the first showing: hiding and showing again leaves the focus
    // alone, while Shown runs each time.
    bool& once = shownOnce_[module.name()];
    if (!once) {
        once = true;
        if (platform::Control* first = module.initialFocus()) first->setFocus();
    }
    module.Shown();
}

void App::show(const std::string& name) {
    showLoaded(load(name), false);
}

void App::showInstead(const std::string& current, const std::string& name) {
    // Loading comes first, so when Load throws, the current form stays on the screen.
    load(name);
    hide(current);
    show(name);
}

void App::showModal(const std::string& name, std::function<void()> then) {
    FormModule& module = load(name);
    // Stored after load, so a failed load leaves no action behind, and before the showing, so an
    // unload during it finds the action.
    afterModal_[name] = std::move(then);
    showLoaded(module, true);
}

void App::hide(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) it->second->form().hide();
}

void App::unload(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // Taken out of the map before the erase, which would otherwise destroy the form at once.
    std::shared_ptr<FormModule> module(std::move(it->second));
    loaded_.erase(it);
    shownOnce_.erase(name);
    module->form().hide();
    // The form may be unloading itself from one of its own handlers: its
    // window and controls go once that handler has returned.
    platform::defer([module]() mutable { module.reset(); });
    if (auto then = afterModal_.find(name); then != afterModal_.end()) {
        // Moved out and erased before it runs, so it runs once and may open the same form modally
        // again with a new action.
        auto action = std::move(then->second);
        afterModal_.erase(then);
        if (action) action();
    }
}

void App::tellLoaded(void (FormModule::*hook)()) {
    // A form's hook may load or unload forms: the names are taken first.
    std::vector<std::string> names;
    for (const auto& [name, module] : loaded_) names.push_back(name);
    // Looked up again by name: if the first form's hook unloads the second, the second is skipped.
    // Forms loaded meanwhile are not told.
    for (const std::string& name : names)
        if (auto it = loaded_.find(name); it != loaded_.end()) (it->second.get()->*hook)();
}

void App::modelChanged() {
    tellLoaded(&FormModule::ModelChanged);
}

void App::inputValuesChanged() {
    tellLoaded(&FormModule::InputValuesChanged);
}

void App::quit() {
    for (auto& [name, module] : loaded_) module->form().hide();
    platform::quit();
}

void App::endAtOnce() {
    // The journal gets the state while databaseFile is still set.
    if (state.journal) state.journal->keepForNextStart(state);
    state.databaseFile.reset();
    quit();
}

void App::keepUnsaved() {
    if (state.journal) state.journal->keepNow(state);
}

void openHelpPage(App& app, const std::string& page, const std::string& section) {
    if (!platform::showHelpPage(app.pathOf(page), section))
        platform::msgBox("The help page " + page + " could not be found beside the program.", platform::MsgButtons::OK,
                         "Help");
}

}  // namespace zel
