#pragma once


namespace nano2d { class context; class draw2d_context; }


namespace nanoui
{


   class Widget;


   // While it lives, a widget that one of its frame's painting rectangles holds whole, or
   // that meets only one of them, draws under that rectangle alone: GDI+ under Wine draws
   // every shape several times slower under a clip of several rectangles, even one the shape
   // lies wholly inside.
   class one_rectangle_clip
   {
   public:


      one_rectangle_clip(::nanoui::Widget * pwidget, ::nano2d::context * pcontext);
      ~one_rectangle_clip();
      one_rectangle_clip(const one_rectangle_clip &) = delete;
      one_rectangle_clip & operator = (const one_rectangle_clip &) = delete;


   private:


      // Set while the clip is narrowed, put back as it was at the end.
      ::nano2d::draw2d_context * m_pcontext = nullptr;
      bool * m_pbNarrowed = nullptr;


   };


} // namespace nanoui
