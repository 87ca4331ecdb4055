#pragma once
// The drawing layer's public interface in one include (text calls live in the text headers).

#include "platform/gdi/blit.h"
#include "platform/gdi/bmp_codec.h"
#include "platform/gdi/clipping.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/png_writer.h"
#include "platform/gdi/rect_helpers.h"
#include "platform/gdi/regions.h"
#include "platform/gdi/resources.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/sys_colors.h"
