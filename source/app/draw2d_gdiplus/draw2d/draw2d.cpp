#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "draw2d_gdiplus/gdiplus/startup.h"


namespace draw2d_gdiplus
{


   draw2d::draw2d()
   {

      defer_gdiplus_startup();

      add_gdiplus_user();

   }


   draw2d::~draw2d()
   {

      release_gdiplus_user();

   }


   void draw2d::initialize(::particle * pparticle)
   {

      ::draw2d::draw2d::initialize(pparticle);

      defer_gdiplus_startup();

   }


   ::string draw2d::write_text_default_implementation()
   {

      return "win32";

   }


   void draw2d::adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

      // WS_EX_LAYERED: the window buffer presents these windows with UpdateLayeredWindow.
      uExStyle |= 0x80000u;

   }


} // namespace draw2d_gdiplus
