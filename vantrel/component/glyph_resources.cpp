/*
 * Hands out a cached module handle, registering the embedded resources before looking it up.
 */
#include <vantrel/component/glyph_resources.h>

#include <vantrel/platform/gdi/resources.h>

// Generated from resources/*.bmp by vantrel_embed_resources.
void RegisterVantrelResources();

namespace vantrel {

win::HINSTANCE ComponentModule()
{
    // Static initialisation runs this lambda once, even when threads race on the first call.
    static const win::HINSTANCE module = [] {
        RegisterVantrelResources();
        return gdi::GetModuleHandleA("vantrel");
    }();
    return module;
}

}  // namespace vantrel
