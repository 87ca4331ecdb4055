// A first program with TVantrelView: a form holding the view, nodes with check and option states,
// values that the program supplies through OnGetNodeData, an edit committed through
// OnValidateNodeData, the form saved as a form file and read back, and the result painted into a
// PNG file; with --x11 it is then shown in a window until the window is closed.
//
//   consumer [PNG] [--x11]

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/win/window_manager.h>
#ifdef CONSUMER_HAVE_X11
#include <vantrel/backends/x11_run.h>
#endif

using namespace vantrel;

namespace {

// The program's own data: one value per setting, found by the node's text. The view stores no
// values; it asks for them whenever it paints a row.
class TSettings {
public:
    void GetNodeData(TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength)
    {
        if (const auto it = FValues.find(Node->Text()); it != FValues.end()) aData = it->second;
        PwdChar = Node->Text() == "Password";  // painted as asterisks
        MaxLength = 40;
    }
    // A committed edit: the view calls this with the new text; the program keeps it.
    void ValidateNodeData(TTreeNode* Node, const String& aData) { FValues[Node->Text()] = aData; }

    // The handlers, offered to the form under the names its form file uses.
    void OfferHandlers(vcl::TForm& Form)
    {
        Form.AddMethod("ViewGetNodeData", TTreeGetNodeDataEvent::Bind(this, &TSettings::GetNodeData));
        Form.AddMethod("ViewValidateNodeData", TTreeValidateNodeDataEvent::Bind(this, &TSettings::ValidateNodeData));
    }

private:
    std::map<String, String> FValues{
        {"Toolbar", "top"},     {"Status bar", "bottom"}, {"Wired", "1 Gbit/s"},         {"Wireless", "off"},
        {"User name", "guest"}, {"Password", "secret"},   {"Server", "mail.example.org"}};
};

// The form built in code: the view fills its client area, with nodes and their states.
std::unique_ptr<vcl::TForm> BuildForm(TSettings& Settings)
{
    auto form = std::make_unique<vcl::TForm>(nullptr);
    form->SetName("SettingsForm");
    form->SetBounds(0, 0, 360, 220);
    form->SetClientWidth(360);
    form->SetClientHeight(220);
    Settings.OfferHandlers(*form);

    auto* view = new TVantrelView(form.get());  // owned by the form
    view->SetName("View");
    view->SetParent(form.get());
    view->SetBounds(0, 0, 360, 220);
    view->SetWidthOutline(170);  // the outline column starts 0 pixels wide
    view->SetPropText("Setting");
    view->SetValuesText("Value");
    view->OnGetNodeData = TTreeGetNodeDataEvent::Bind(&Settings, &TSettings::GetNodeData);
    view->OnValidateNodeData = TTreeValidateNodeDataEvent::Bind(&Settings, &TSettings::ValidateNodeData);

    // Check boxes (siUnchecked, siChecked) and option buttons (siOptioned, siUnoptioned);
    // state 0 shows no glyph.
    vcl::TTreeNodes* nodes = view->Items();
    TTreeNode* display = nodes->AddChild(nullptr, "Display");
    display->SetStateIndex(siUnchecked);
    nodes->AddChild(display, "Toolbar")->SetStateIndex(siChecked);
    nodes->AddChild(display, "Status bar")->SetStateIndex(siUnchecked);
    TTreeNode* connection = nodes->AddChild(nullptr, "Connection");
    connection->SetStateIndex(siUnoptioned);
    nodes->AddChild(connection, "Wired")->SetStateIndex(siOptioned);
    nodes->AddChild(connection, "Wireless")->SetStateIndex(siUnoptioned);
    TTreeNode* account = nodes->AddChild(nullptr, "Account");
    account->SetStateIndex(0);
    for (const char* text : {"User name", "Password", "Server"}) nodes->AddChild(account, text)->SetStateIndex(0);
    view->RefreshTreeStates();  // parents follow their children: "Display" turns grayed
    view->FullExpand();
    return form;
}

TTreeNode* FindNode(TVantrelView& View, const String& Text)
{
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Text() == Text) return n;
    return nullptr;
}

// Every node with its state and the value OnGetNodeData gives for it.
void PrintTree(TVantrelView& View)
{
    const char* const stateNames[] = {"-", "unchecked", "checked", "grayed", "optioned", "unoptioned"};
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext()) {
        String value;
        bool password = false;
        int maxLength = 0;
        View.GetEditText(n, value, password, maxLength);  // runs OnGetNodeData
        const int state = n->StateIndex();
        std::cout << String(2 * static_cast<std::size_t>(n->Level()), ' ') << n->Text() << " ["
                  << (state >= 0 && state <= siUnoptioned ? stateNames[state] : "?") << "]";
        if (!value.empty()) std::cout << " " << (password ? String(value.size(), '*') : value);
        std::cout << "\n";
    }
}

String ReadFile(const String& Path)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + Path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    String png = "consumer.png";
    bool showWindow = false;
    for (int i = 1; i < argc; ++i) {
        if (String(argv[i]) == "--x11")
            showWindow = true;
        else
            png = argv[i];
    }
    try {
        Register();  // TVantrelView for form files; TForm and the platform's classes need no call
        TSettings settings;

        // Build the form, toggle a check box and commit an edit, then save the form file.
        const String formFile = png + ".vfm";
        {
            std::unique_ptr<vcl::TForm> built = BuildForm(settings);
            auto* view = dynamic_cast<TVantrelView*>(built->FindComponent("View"));
            view->Toggle(FindNode(*view, "Status bar"));  // both children checked: "Display" too
            // The in-place editor ends an edit with this call; a program may make it as well.
            view->AValidateNodeData(FindNode(*view, "User name"), "ada");
            vcl::WriteComponentToFile(built.get(), formFile);
        }

        // Read the form file back into a new form that offers the same handlers by name.
        vcl::TForm form(nullptr);
        settings.OfferHandlers(form);
        vcl::ReadRootComponent(ReadFile(formFile), &form);
        auto* view = dynamic_cast<TVantrelView*>(form.FindComponent("View"));
        PrintTree(*view);

        // Show it on the screen and paint the form's window into a PNG file.
        form.Show();
        vcl::Application()->ProcessMessages();
        win::TRect window;
        win::GetWindowRect(form.Handle(), &window);
        if (!gdi::WriteSurfacePng(gdi::ScreenSurface(), png, window))
            throw std::runtime_error("cannot write " + png + ": " + std::strerror(errno));
        std::cout << "wrote " << formFile << " and " << png << std::endl;  // before the window blocks

        if (showWindow) {
#ifdef CONSUMER_HAVE_X11
            backends::RunInteractive(*vcl::Application());
#else
            std::cerr << "consumer: built without the X11 backend\n";
            return 2;
#endif
        }
    } catch (const std::exception& e) {
        std::cerr << "consumer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
