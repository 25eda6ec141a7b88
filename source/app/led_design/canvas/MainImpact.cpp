#include "led_design/canvas/MainImpact.h"

#include "led_design/canvas/LiveOutputScreen.h"
#include "led_design/canvas/live_output_window.h"

#include "led_design/document/frame_lock.h"
#include "led_design/document/Global.h"
#include "led_design/layer/app_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "led_design/screen/snake_description.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/display.h"
#include "veru/windowing/windowing.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace
{


   constexpr ::color::color BORDER_COLOR{ 182, 182, 182, 255 };
   constexpr ::color::color HOVER_COLOR{ 153, 204, 255, 127 };
   constexpr ::color::color NEW_PORT_MARKER_COLOR{ 0, 255, 0, 255 };
   constexpr ::color::color OVERLAY_COLOR{ 127, 255, 204, 255 };
   constexpr ::color::color EDITOR_BACKGROUND_COLOR{ 0, 0, 0, 204 };
   constexpr ::color::color EDITOR_BORDER_COLOR{ 0, 0, 0, 255 };
   constexpr int EDITOR_FONT_SIZE = 20;


   void stroke_rectangle(::nano2d::context * pcontext, const ::rectangle_type < float > & rectangle, const ::color::color & color, float fWidth)
   {

      pcontext->begin_path();

      pcontext->stroke_color(color);

      pcontext->stroke_width(fWidth);

      pcontext->rect(rectangle.left, rectangle.top, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);

      pcontext->stroke();

   }


   bool monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle)
   {

      auto pwindowing = ::veru::windowing::system_windowing_if_any();

      if (!pwindowing || !pwindowing->display())
      {

         return false;

      }

      return pwindowing->display()->get_monitor_rectangle(iMonitor, rectangle);

   }


   // The parts of a rectangle outside a hole: up to four bands, none empty.
   std::vector < ::rectangle_i32 > outside_of(const ::rectangle_i32 & rectangle, const ::rectangle_i32 & rectangleHole)
   {

      const ::rectangle_i32 rectangleInside{ std::max(rectangle.left, rectangleHole.left), std::max(rectangle.top, rectangleHole.top), std::min(rectangle.right, rectangleHole.right), std::min(rectangle.bottom, rectangleHole.bottom) };

      if (rectangleInside.left >= rectangleInside.right || rectangleInside.top >= rectangleInside.bottom)
      {

         return { rectangle };

      }

      const ::rectangle_i32 rectanglea[] =
      {
         { rectangle.left, rectangle.top, rectangle.right, rectangleInside.top },
         { rectangle.left, rectangleInside.bottom, rectangle.right, rectangle.bottom },
         { rectangle.left, rectangleInside.top, rectangleInside.left, rectangleInside.bottom },
         { rectangleInside.right, rectangleInside.top, rectangle.right, rectangleInside.bottom },
      };

      std::vector < ::rectangle_i32 > rectangleaOutside;

      for (const auto & rectanglePart : rectanglea)
      {

         if (rectanglePart.left < rectanglePart.right && rectanglePart.top < rectanglePart.bottom)
         {

            rectangleaOutside.push_back(rectanglePart);

         }

      }

      return rectangleaOutside;

   }


} // namespace


MainImpact::MainImpact(::Global * pglobal, ::nanoui::Widget * pwidgetParent) :
   ::nanoui::Widget(pwidgetParent),
   ::canvas_model(pglobal)
{

}


MainImpact::~MainImpact() = default;


::point_i32 MainImpact::get_position()
{

   return { m_point.x, m_point.y };

}


void MainImpact::redraw_window()
{

   auto pscreen = screen();

   if (!pscreen || !pscreen->m_phost)
   {

      return;

   }

   pscreen->m_phost->set_need_redraw({}, {});

   pscreen->m_phost->post_redraw();

}


void MainImpact::redraw_widget()
{

   set_need_redraw();

   post_redraw();

}


void MainImpact::redraw_rectangles(const ::std::vector < ::rectangle_i32 > & rectangles)
{

   const auto rectangleCovered = covered_rectangle();

   bool bAsked = false;

   for (const auto & rectangle : rectangles)
   {

      for (const auto & rectanglePart : outside_of(rectangle, rectangleCovered))
      {

         set_need_redraw({ rectanglePart.left, rectanglePart.top, rectanglePart.right, rectanglePart.bottom });

         bAsked = true;

      }

   }

   // A frame posted with nothing asked would draw the whole window.
   if (bAsked)
   {

      post_redraw();

   }

}


::rectangle_i32 MainImpact::covered_rectangle()
{

   auto pmainscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen());

   if (!pmainscreen || !pmainscreen->m_prightpanel || !pmainscreen->m_prightpanel->visible())
   {

      return {};

   }

   auto ppanel = pmainscreen->m_prightpanel.get();

   const auto pointPanel = ppanel->absolute_position();

   const auto point = absolute_position();

   const int x = pointPanel.x - point.x;

   const int y = pointPanel.y - point.y;

   return { x, y, x + ppanel->m_size.cx, y + ppanel->m_size.cy };

}


void MainImpact::reload_lists()
{

   m_pglobal->reload_all();

}


void MainImpact::update_amperes()
{

   auto pmainscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen());

   if (pmainscreen && pmainscreen->m_psettingspower)
   {

      pmainscreen->m_psettingspower->update_amperes();

   }

}


void MainImpact::select_layer(long long iIndex)
{

   if (auto pmainscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen()))
   {

      pmainscreen->set_current_layer(iIndex);

      return;

   }

   ::canvas_model::select_layer(iIndex);

}


void MainImpact::set_cursor(int iKind)
{

   m_iCursor = iKind;

}


bool MainImpact::in_place_edit_click(::connector * pconnector, bool bDown, unsigned char uFlag)
{

   return on_mouse_button_in_place_edit(pconnector, bDown, uFlag != 0);

}


void MainImpact::on_in_place_edit_select(::nanoui::in_place_edit * pedit, bool bDown, bool bFlag)
{

   on_in_place_edit_none();

}


void MainImpact::on_in_place_editor_created(::nanoui::in_place_edit * pedit)
{

   auto ptextbox = pedit->m_ptextboxEditor;

   if (!ptextbox)
   {

      return;

   }

   ptextbox->m_iFontSize = EDITOR_FONT_SIZE;

   ptextbox->m_colorBackground = EDITOR_BACKGROUND_COLOR;

   ptextbox->m_colorFrameOuter = EDITOR_BORDER_COLOR;

}


void MainImpact::map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit * pedit)
{

   ::canvas_model::map_in_place_edit_rectangle(rectangleOut, rectangle, pedit);

}


::point_type < float > MainImpact::map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit * pedit)
{

   return ::canvas_model::map_in_place_edit_point(point, pedit);

}


bool MainImpact::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
{

   // Without its native window (natively, or not made yet) a host has nothing to hold the
   // pointer with.
   auto phost = host();

   if (phost && !phost->windowing_window())
   {

      phost = nullptr;

   }

   if (!bDown && phost)
   {

      phost->defer_release_mouse_capture();

   }

   if (::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers))
   {

      return true;

   }

   // A drag may leave the window: the window keeps the pointer until the release, whose
   // moves and release the screen gives the canvas that took the press.
   if (bDown && phost)
   {

      phost->set_mouse_capture();

   }

   return on_mouse_button({ point.x, point.y }, iButton, bDown, bFlag ? 1 : 0, (unsigned long long) iModifiers);

}


bool MainImpact::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
{

   if (::nanoui::Widget::mouse_motion_event(point, sizeRelative, bButton, iModifiers))
   {

      return true;

   }

   return on_mouse_motion({ point.x, point.y }, { sizeRelative.cx, sizeRelative.cy }, (unsigned long long) iModifiers);

}


bool MainImpact::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
{

   ::nanoui::Widget::mouse_enter_event(point, bEnter, iModifiers);

   on_mouse_enter(bEnter);

   return false;

}


bool MainImpact::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
{

   return on_scroll(sizeDelta.cy);

}


::size_type < int > MainImpact::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
{

   auto size = get_preferred_size();

   return { size.cx, size.cy };

}


void MainImpact::draw(::nano2d::context * pcontext)
{

   trace_debug() << "MainImpact::draw";

   pcontext->save();

   draw_second(pcontext);

   pcontext->restore();

   ::nanoui::Widget::draw(pcontext);

}


long long MainImpact::layer_at(const ::point_i32 & pointMouse) const
{

   auto pscreen = const_cast < MainImpact * >(this)->screen();

   ::user::interaction_lock lock(pscreen ? pscreen->m_phost.get() : nullptr);

   return ::canvas_model::layer_at(pointMouse);

}


void MainImpact::set_live_output_screen(::collection::index iMonitor)
{

   m_iLiveOutputScreen = iMonitor;

   auto papplication = dynamic_cast < ::live_output_owner * >(m_pglobal->m_pcontext);

   if (!papplication)
   {

      return;

   }

   auto & pwindow = papplication->m_pliveoutputwindow;

   if (iMonitor < 0)
   {

      if (pwindow)
      {

         pwindow->display(::e_display_hide);

         request_live_output_frame(pwindow);

      }

      return;

   }

   ::rectangle_i32 rectangleMonitor;

   // A monitor removed since the menu listed it: the request is ignored.
   if (!monitor_rectangle(iMonitor, rectangleMonitor))
   {

      return;

   }

   if (!pwindow)
   {

      pwindow = ::pointer < ::live_output_window >::adopt(new ::live_output_window());

      // Installs the window's message handlers.
      pwindow->initialize(m_pglobal->m_pcontext);

      pwindow->initialize_live_output_window(m_pglobal, rectangleMonitor);

   }

   if (!pwindow->m_pscreen)
   {

      return;

   }

   {

      // The live window's graphics thread may be drawing its screen.
      ::user::interaction_lock lock(pwindow.get());

      pwindow->place_on(rectangleMonitor);

      pwindow->m_pscreen->cover({ rectangleMonitor.right - rectangleMonitor.left, rectangleMonitor.bottom - rectangleMonitor.top });

      pwindow->m_pscreen->m_pimpact->set_visible(true);

   }

   pwindow->display(::e_display_full_screen);

   request_live_output_frame(pwindow);

}


void MainImpact::request_live_output_frame(::live_output_window * pwindow)
{

   if (pwindow->m_pscreen)
   {

      ::user::interaction_lock lock(pwindow);

      pwindow->m_pscreen->set_need_layout();

   }

   pwindow->set_need_redraw({}, {});

   pwindow->post_redraw();

}


void MainImpact::draw_second(::nano2d::context * pcontext)
{

   // Held for the whole frame, not the build alone: the overlays read the project and its
   // current layer, which the layer commands change under this lock on another thread.
   synchronous_lock lock(m_pglobal->m_pmutexFrame);

   lock.lock();

   m_pglobal->defer_build_frame(pcontext);

   const int iFrameImage = m_pglobal->m_imagehandleFrame.m_iHandle;

   bool bFrame = iFrameImage > 0;

   auto placement = place_frame(bFrame);

   record_design_drawn(placement);

   pcontext->translate((float) placement.m_pointTranslation.x, (float) placement.m_pointTranslation.y);

   draw_frame(pcontext, bFrame, placement, iFrameImage);

   draw_custom_path_hover(pcontext);

   draw_overlay(pcontext);

}


::rectangle_i32 MainImpact::design_rectangle(const ::canvas_frame_placement & placement)
{

   if (!placement.m_bFrame)
   {

      return {};

   }

   // The border's pen reaches a pixel past the frame.
   const auto & rectangle = placement.m_rectangleFrame;

   const auto point = get_position();

   const int x = placement.m_pointTranslation.x - point.x;

   const int y = placement.m_pointTranslation.y - point.y;

   return { x + (int) std::floor(rectangle.left) - 2, y + (int) std::floor(rectangle.top) - 2, x + (int) std::ceil(rectangle.right) + 2, y + (int) std::ceil(rectangle.bottom) + 2 };

}


void MainImpact::record_design_drawn(const ::canvas_frame_placement & placement)
{

   m_rectangleDesignDrawn = design_rectangle(placement);

}


void MainImpact::redraw_design(const ::std::vector < ::rectangle_i32 > & rectanglesBefore)
{

   auto rectangles = rectanglesBefore;

   // Before any frame the design may lie anywhere on the canvas.
   const bool bDrawn = m_rectangleDesignDrawn.left < m_rectangleDesignDrawn.right;

   rectangles.push_back(bDrawn ? m_rectangleDesignDrawn : ::rectangle_i32{ 0, 0, m_size.cx, m_size.cy });

   // A project of another raster size is drawn over more or less of the canvas.
   const auto rectangleToCome = design_rectangle(place_frame(true));

   if (bDrawn && rectangleToCome.left < rectangleToCome.right)
   {

      rectangles.push_back(rectangleToCome);

   }

   const auto rectanglesOutline = outline_rectangles();

   rectangles.insert(rectangles.end(), rectanglesOutline.begin(), rectanglesOutline.end());

   redraw_rectangles(rectangles);

}


::std::vector < ::rectangle_i32 > MainImpact::current_layer_mark_rectangles()
{

   if (m_rectangleDesignDrawn.left >= m_rectangleDesignDrawn.right)
   {

      return { { 0, 0, m_size.cx, m_size.cy } };

   }

   const auto eoverlay = current_overlay();

   if (eoverlay == e_canvas_overlay_band || (is_mouse_over() && custom_path_hover_snake()))
   {

      return { m_rectangleDesignDrawn };

   }

   if (eoverlay == e_canvas_overlay_outline)
   {

      return outline_rectangles();

   }

   return {};

}


void MainImpact::draw_frame(::nano2d::context * pcontext, bool bFrame, const ::canvas_frame_placement & placement, int iFrameImage)
{

   if (placement.m_bBorder)
   {

      stroke_rectangle(pcontext, placement.m_rectangleBorder, BORDER_COLOR, 1.0f);

   }

   if (!placement.m_bFrame)
   {

      return;

   }

   auto & rectangle = placement.m_rectangleFrame;

   float w = rectangle.right - rectangle.left;

   float h = rectangle.bottom - rectangle.top;

   synchronous_lock lock(m_pglobal->m_pmutexFrame);

   lock.lock();

   auto paint = pcontext->image_pattern(rectangle.left, rectangle.top, w, h, 0.0f, 1.0f, iFrameImage);

   pcontext->begin_path();

   pcontext->rect(rectangle.left, rectangle.top, w, h);

   pcontext->fill_paint(paint);

   pcontext->fill();

}


void MainImpact::draw_custom_path_hover(::nano2d::context * pcontext)
{

   ::rectangle_type < float > rectangle;

   if (hover_cabinet_rectangle(rectangle))
   {

      stroke_rectangle(pcontext, rectangle, HOVER_COLOR, 8.0f);

   }

   if (is_mouse_over())
   {

      draw_path_start_marker(pcontext, custom_path_hover_snake());

   }

}


void MainImpact::draw_path_start_marker(::nano2d::context * pcontext, ::snake * psnake)
{

   ::rectangle_type < float > rectangle;

   if (!psnake || !new_port_cabinet_rectangle(psnake, rectangle))
   {

      return;

   }

   // The marker looks up the new port's connector: the frame build reads those lists.
   synchronous_lock lock(m_pglobal->m_pmutexFrame);

   lock.lock();

   const auto & paths = psnake->m_pdescription->m_customPaths;

   const auto point = get_position();

   const float x = (float) point.x + (float) psnake->m_player->m_iOffsetX * m_fScale;

   const float y = (float) point.y + (float) psnake->m_player->m_iOffsetY * m_fScale;

   ::datagram::box box;

   box.m_iColumn = (int) (paths.back().front() >> 16);

   box.m_iRow = (int) (paths.back().front() & 0xffff);

   box.m_fLeft = x + rectangle.left;

   box.m_fTop = y + rectangle.top;

   box.m_fRight = x + rectangle.right;

   box.m_fBottom = y + rectangle.bottom;

   box.m_iNumber = (long long) paths.size();

   // A port of one cabinet has no next one: the marker points along the row.
   auto boxNext = box;

   boxNext.m_iColumn++;

   boxNext.m_fLeft = box.m_fRight;

   boxNext.m_fRight = box.m_fRight + (box.m_fRight - box.m_fLeft);

   pcontext->save();

   pcontext->fill_color(NEW_PORT_MARKER_COLOR);

   pcontext->stroke_color(NEW_PORT_MARKER_COLOR);

   psnake->m_pdescription->draw_marker(pcontext, *psnake, (box.m_fLeft + box.m_fRight) / 2.0f, (box.m_fTop + box.m_fBottom) / 2.0f, box, boxNext, true, false);

   pcontext->close_path();

   pcontext->stroke();

   pcontext->restore();

}


void MainImpact::draw_overlay(::nano2d::context * pcontext)
{

   switch (current_overlay())
   {
   case e_canvas_overlay_raster_label:
   {

      auto rectangle = raster_label_rectangle();

      stroke_rectangle(pcontext, { (float) rectangle.left, (float) rectangle.top, (float) rectangle.right, (float) rectangle.bottom }, OVERLAY_COLOR, 1.0f);

      break;

   }
   case e_canvas_overlay_band:
   {

      auto rectangle = band_rectangle();

      stroke_rectangle(pcontext, { (float) rectangle.left, (float) rectangle.top, (float) rectangle.right, (float) rectangle.bottom }, OVERLAY_COLOR, 1.0f);

      break;

   }
   case e_canvas_overlay_outline:

      draw_layer_outline(pcontext);

      break;

   default:

      break;

   }

}


void MainImpact::draw_layer_outline(::nano2d::context * pcontext)
{

   auto player = get_current_layer();

   auto outline = layer_outline();

   auto point = get_position();

   float fLeft = (float) point.x + outline.m_fLeft;

   float fTop = (float) point.y + outline.m_fTop;

   pcontext->save();

   pcontext->stroke_color(OVERLAY_COLOR);

   pcontext->fill_color(OVERLAY_COLOR);

   pcontext->stroke_width(1.0f);

   pcontext->translate(fLeft, fTop);

   pcontext->rotate(outline.m_fRotation);

   pcontext->translate(-fLeft, -fTop);

   pcontext->begin_path();

   pcontext->rect(fLeft, fTop, outline.m_fWidth, outline.m_fHeight);

   pcontext->stroke();

   if (player && player->get_type() == e_layer_type_picture)
   {

      float w = outline.m_fWidth;

      float h = outline.m_fHeight;

      pcontext->begin_path();

      pcontext->rect(fLeft + w / 2.0f, fTop - 4.0f, 8.0f, 8.0f);

      pcontext->rect(fLeft + w / 2.0f, fTop + h - 4.0f, 8.0f, 8.0f);

      pcontext->rect(fLeft - 4.0f, fTop + h / 2.0f, 8.0f, 8.0f);

      pcontext->rect(fLeft + w - 4.0f, fTop + h / 2.0f, 8.0f, 8.0f);

      pcontext->fill();

   }

   pcontext->restore();

}
