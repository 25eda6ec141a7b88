#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/draw2d/brush.h"
#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/path.h"
#include "draw2d_gdiplus/draw2d/pen.h"
#include "draw2d_gdiplus/draw2d/region.h"
#include "draw2d_gdiplus/image/image.h"
#include "draw2d_gdiplus/write_text/font.h"
#include "draw2d_gdiplus/write_text/internal_font.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void draw2d_gdiplus_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::draw2d_gdiplus::image, ::image::image >();
   pfactory->add_factory_item < ::draw2d_gdiplus::graphics, ::draw2d::graphics >();
   pfactory->add_factory_item < ::draw2d_gdiplus::bitmap, ::draw2d::bitmap >();
   pfactory->add_factory_item < ::draw2d_gdiplus::pen, ::draw2d::pen >();
   pfactory->add_factory_item < ::draw2d_gdiplus::brush, ::draw2d::brush >();
   pfactory->add_factory_item < ::draw2d_gdiplus::region, ::draw2d::region >();
   pfactory->add_factory_item < ::draw2d_gdiplus::font, ::write_text::font >();
   pfactory->add_factory_item < ::draw2d_gdiplus::internal_font, ::write_text::internal_font >();
   pfactory->add_factory_item < ::draw2d_gdiplus::path, ::draw2d::path >();
   pfactory->add_factory_item < ::draw2d_gdiplus::draw2d, ::draw2d::draw2d >();

}
