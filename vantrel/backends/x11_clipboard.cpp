// The CLIPBOARD and PRIMARY selections: offering the program's text, answering requests for it,
// and reading another owner's text with a bounded wait.

#include <vantrel/backends/x11_clipboard.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include <poll.h>

#include <vantrel/platform/text/utf8.h>

// Xlib last: its macros would otherwise rewrite names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vantrel::backends {

namespace {

constexpr char32_t LastLatin1Char = 0xFF;

std::string Utf8FromLatin1(const std::string& text)
{
    std::string out;
    for (const char c : text) text::AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Frees what XGetWindowProperty returned on every way out.
struct TXFreeDeleter {
    void operator()(unsigned char* data) const
    {
        if (data) XFree(data);
    }
};

}  // namespace

std::string Latin1FromUtf8(const std::string& text)
{
    std::string out;
    text::ForEachChar(text, [&out](const text::TDecoded& d, std::size_t) {
        out += d.Char <= LastLatin1Char ? static_cast<char>(d.Char) : '?';
    });
    return out;
}

TX11Clipboard::TX11Clipboard(Display* display, unsigned long window, std::function<bool()> connected)
    : FDisplay(display),
      FConnected(std::move(connected)),
      FWindow(window),
      FTargetsAtom(XInternAtom(display, "TARGETS", False)),
      FUtf8Atom(XInternAtom(display, "UTF8_STRING", False)),
      FIncrAtom(XInternAtom(display, "INCR", False)),
      FPropertyAtom(XInternAtom(display, "VANTREL_CLIPBOARD", False))
{
    FClipboard.Atom = XInternAtom(display, "CLIPBOARD", False);
    FPrimary.Atom = XA_PRIMARY;
}

void TX11Clipboard::Offer(const std::string& text) { Own(FClipboard, text); }
void TX11Clipboard::OfferSelection(const std::string& text) { Own(FPrimary, text); }

void TX11Clipboard::Own(TSelection& selection, const std::string& text)
{
    selection.Text = text;
    if (!FConnected()) return;
    XSetSelectionOwner(FDisplay, selection.Atom, FWindow, CurrentTime);
    selection.Owned = XGetSelectionOwner(FDisplay, selection.Atom) == FWindow;
    XFlush(FDisplay);
}

bool TX11Clipboard::HandleEvent(const XEvent& event)
{
    if (event.type == SelectionClear) {
        for (TSelection* selection : {&FClipboard, &FPrimary})
            if (event.xselectionclear.selection == selection->Atom) selection->Owned = false;
        return true;
    }
    if (event.type == SelectionRequest && event.xselectionrequest.owner == FWindow) {
        Answer(event);
        return true;
    }
    return false;
}

void TX11Clipboard::Answer(const XEvent& request)
{
    const XSelectionRequestEvent& r = request.xselectionrequest;
    // A requestor of the old kind names no property: the target's name serves.
    const Atom property = r.property != None ? r.property : r.target;
    bool given = false;
    const TSelection* asked = r.selection == FClipboard.Atom ? &FClipboard
                              : r.selection == FPrimary.Atom ? &FPrimary
                                                             : nullptr;
    if (asked && asked->Owned) {
        if (r.target == FTargetsAtom) {
            const std::array<Atom, 3> targets{FTargetsAtom, FUtf8Atom, XA_STRING};
            XChangeProperty(FDisplay, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
            given = true;
        } else if (r.target == FUtf8Atom || r.target == XA_STRING) {
            const std::string data = r.target == FUtf8Atom ? asked->Text : Latin1FromUtf8(asked->Text);
            // A text larger than one request would need the incremental protocol; it is refused.
            const long maxBytes = XMaxRequestSize(FDisplay) * 4 - 64;
            if (static_cast<long>(data.size()) <= maxBytes) {
                XChangeProperty(FDisplay, r.requestor, property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
                given = true;
            }
        }
    }
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = FDisplay;
    notify.xselection.requestor = r.requestor;
    notify.xselection.selection = r.selection;
    notify.xselection.target = r.target;
    notify.xselection.property = given ? property : None;
    notify.xselection.time = r.time;
    XSendEvent(FDisplay, r.requestor, False, NoEventMask, &notify);
    XFlush(FDisplay);
}

std::optional<std::string> TX11Clipboard::ReadForeignText() { return Read(FClipboard); }

std::optional<std::string> TX11Clipboard::ReadSelection()
{
    if (FPrimary.Owned || !FConnected()) return FPrimary.Owned ? std::optional(FPrimary.Text) : std::nullopt;
    return Read(FPrimary);
}

std::optional<std::string> TX11Clipboard::Read(const TSelection& selection)
{
    if (!FConnected() || XGetSelectionOwner(FDisplay, selection.Atom) == None) return std::nullopt;
    if (auto text = Convert(selection.Atom, FUtf8Atom)) return text;
    return Convert(selection.Atom, XA_STRING);
}

std::optional<std::string> TX11Clipboard::Convert(unsigned long selection, unsigned long target)
{
    XDeleteProperty(FDisplay, FWindow, FPropertyAtom);
    XConvertSelection(FDisplay, selection, target, FPropertyAtom, FWindow, CurrentTime);
    XFlush(FDisplay);
    // Only the answer is taken from the queue; every other event stays for the event loop.
    const auto deadline = std::chrono::steady_clock::now() + FReadTimeout;
    XEvent answer{};
    while (!XCheckTypedWindowEvent(FDisplay, FWindow, SelectionNotify, &answer)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{};
        fd.fd = ConnectionNumber(FDisplay);
        fd.events = POLLIN;
        if (poll(&fd, 1, static_cast<int>(left.count())) < 0) return std::nullopt;
        if (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) return std::nullopt;
    }
    if (answer.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    // Up to 16 MB of text; the incremental protocol for more is not spoken.
    constexpr long maxLongs = 4L * 1024 * 1024;
    const int rc = XGetWindowProperty(FDisplay, FWindow, FPropertyAtom, 0, maxLongs, True, AnyPropertyType, &type,
                                      &format, &count, &after, &raw);
    const std::unique_ptr<unsigned char, TXFreeDeleter> data(raw);
    if (rc != Success || type == FIncrAtom || format != 8 || !data) return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(data.get()), count);
    if (type == XA_STRING) return Utf8FromLatin1(bytes);
    return bytes;
}

}  // namespace vantrel::backends
