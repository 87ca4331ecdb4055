#pragma once
// The drawing layer's public interface in one include (text calls live in the text headers).

#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/resources.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/gdi/sys_colors.h>
