#include "led_design/canvas/canvas_model.h"

#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "veru/collection/numeric_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/synchronous_lock.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>


namespace
{


   // Canvas pixels around an edge's middle that grab it.
   constexpr float EDGE_GRAB_TOLERANCE = 8.0f;


   ::boxes_layer * as_screen_layer(::app_layer * player)
   {

      return dynamic_cast < ::boxes_layer * >(player);

   }


   ::image_layer * as_picture_layer(::app_layer * player)
   {

      return dynamic_cast < ::image_layer * >(player);

   }


   void subtract(::point_i32 & point, const ::point_i32 & pointRelative)
   {

      point.x -= pointRelative.x;

      point.y -= pointRelative.y;

   }


} // namespace


void canvas_model::on_mouse_enter(bool bEnter)
{

   if (!bEnter)
   {

      m_pointMouse = { INT_MIN, INT_MIN };

   }

}


bool canvas_model::on_scroll(float fWheelY)
{

   // Clamped only where it is drawn.
   m_fZoom = (float) (m_fZoom + fWheelY / 100.0);

   redraw_window();

   return true;

}


bool canvas_model::on_mouse_motion(const ::point_i32 & pointMouse, const ::point_i32 & pointRelative, unsigned long long uKeys)
{

   m_pointMouse = pointMouse;

   if (auto pconnector = connector_at(pointMouse))
   {

      trace_debug() << "Over connector : " << pconnector->name;

      set_cursor(1);

      return true;

   }

   set_cursor(0);

   bool bOverLabel = is_over_raster_label(pointMouse);

   if (bOverLabel != m_bLabelHover)
   {

      m_bLabelHover = bOverLabel;

      redraw_window();

   }

   if (m_bBandActive && get_current_layer())
   {

      auto point = to_layer_local(pointMouse);

      m_pointBandEnd = { (int) point.x, (int) point.y };

      redraw_widget();

   }

   auto pproject = get_project();

   if (pproject && m_pglobal->m_bAutoSelect && (uKeys & e_key_word_shift) && !is_point_set(m_pointMoveDelta))
   {

      auto iLayer = layer_at(pointMouse);

      if (iLayer >= 0 && iLayer != pproject->m_iSelected.load())
      {

         select_layer(iLayer);

      }

   }

   auto player = get_current_screen_layer();

   if (player && (player->m_descriptionData.m_bCustomPath || player->m_descriptionPower.m_bCustomPath))
   {

      redraw_window();

   }

   if (is_point_set(m_pointMoveDelta))
   {

      // Until the button is let go only the outline moves: its old and new edges are drawn.
      auto rectangles = outline_rectangles();

      subtract(m_pointMoveDelta, pointRelative);

      auto rectanglesAfter = outline_rectangles();

      rectangles.insert(rectangles.end(), rectanglesAfter.begin(), rectanglesAfter.end());

      redraw_rectangles(rectangles);

   }
   else if (m_iResizeEdge != e_resize_edge_none)
   {

      if (is_point_set(m_pointResizeDelta))
      {

         subtract(m_pointResizeDelta, pointRelative);

      }

      redraw_window();

   }
   else if (is_point_set(m_pointLabelAnchor) && pproject)
   {

      drag_raster_label(pointMouse);

      redraw_window();

   }
   else if (is_point_set(m_pointPanAnchor))
   {

      m_pointPan = { m_pointPanStart.x - m_pointPanAnchor.x + pointMouse.x, m_pointPanStart.y - m_pointPanAnchor.y + pointMouse.y };

      redraw_window();

   }

   return true;

}


bool canvas_model::on_mouse_button(const ::point_i32 & pointMouse, int iButton, bool bDown, unsigned char uFlag, unsigned long long uKeys)
{

   if (get_current_screen_layer() && in_place_edit_click(connector_at(pointMouse), bDown, uFlag))
   {

      return true;

   }

   auto pproject = get_project();

   if (pproject && m_pglobal->m_bAutoSelect && bDown)
   {

      auto iLayer = layer_at(pointMouse);

      if (iLayer >= 0 && iLayer != pproject->m_iSelected.load())
      {

         select_layer(iLayer);

         return true;

      }

   }

   if (bDown)
   {

      on_button_down(pointMouse, iButton, uKeys);

   }
   else
   {

      on_button_up();

   }

   return true;

}


void canvas_model::cancel_drag_for_released_keys(unsigned long long uKeysReleased)
{

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   bool bScreenMove = as_screen_layer(player) && (uKeysReleased & e_key_word_shift);

   bool bPictureDrag = as_picture_layer(player) && (uKeysReleased & e_key_word_control);

   if (!bScreenMove && !bPictureDrag)
   {

      return;

   }

   m_pointMoveDelta = no_point;

   m_pointResizeDelta = no_point;

   m_iResizeEdge = e_resize_edge_none;

   // A preview kept from the cancelled resize would be applied by the next resize released
   // before any frame is drawn.
   m_rectResizePreview = {};

}


void canvas_model::on_button_down(const ::point_i32 & pointMouse, int iButton, unsigned long long uKeys)
{

   m_pointLabelAnchor = no_point;

   m_pointPanAnchor = no_point;

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   bool bControl = (uKeys & e_key_word_control) != 0;

   bool bShift = (uKeys & e_key_word_shift) != 0;

   auto pscreen = as_screen_layer(player);

   if (!bControl && !bShift)
   {

      if (is_over_raster_label(pointMouse))
      {

         m_pointLabelAnchor = pointMouse;

         m_pointLabelStart = { get_project()->m_rectLabel.x, get_project()->m_rectLabel.y };

      }
      else
      {

         m_pointPanAnchor = pointMouse;

         m_pointPanStart = m_pointPan;

      }

      if (auto psnake = pscreen ? pscreen->edited_custom_snake() : nullptr)
      {

         auto point = to_layer_local(pointMouse, player);

         pscreen->trigger_for_override_path(psnake, point.x, point.y, iButton == 2);

      }

      return;

   }

   if (bControl && pscreen)
   {

      start_band(pscreen, pointMouse);

   }
   else if ((bControl && as_picture_layer(player)) || (bShift && pscreen))
   {

      grab(player, pointMouse);

   }

}


void canvas_model::start_band(::boxes_layer * player, const ::point_i32 & pointMouse)
{

   auto point = to_layer_local(pointMouse, player);

   // Away from every cabinet the band excludes.
   m_bBandAdds = player->trigger_for_exclude_boxes(point.x, point.y);

   m_pointBandStart = { (int) point.x, (int) point.y };

   m_pointBandEnd = m_pointBandStart;

   m_bBandActive = true;

   m_playerGesture = player;

   update_amperes();

   redraw_window();

}


void canvas_model::grab(::app_layer * player, const ::point_i32 & pointMouse)
{

   auto point = to_layer_local(pointMouse, player);

   float w = (float) player->get_width();

   float h = (float) player->get_height();

   float t = EDGE_GRAB_TOLERANCE / m_fScale;

   long long iEdge = e_resize_edge_none;

   if (as_picture_layer(player))
   {

      struct edge_handle { long long iEdge; float x; float y; };

      // In this order, a later handle winning over an earlier one.
      const edge_handle handles[] = { { e_resize_edge_left, 0.0f, h / 2.0f }, { e_resize_edge_top, w / 2.0f, 0.0f }, { e_resize_edge_right, w, h / 2.0f }, { e_resize_edge_bottom, w / 2.0f, h } };

      for (const auto & handle : handles)
      {

         if (std::fabs(point.x - handle.x) < t && std::fabs(point.y - handle.y) < t)
         {

            iEdge = handle.iEdge;

         }

      }

   }

   m_iResizeEdge = iEdge;

   if (iEdge != e_resize_edge_none)
   {

      m_pointResizeDelta = {};

      m_playerGesture = player;

   }
   else if (point.x > 0.0f && point.x < w && point.y > 0.0f && point.y < h)
   {

      m_pointMoveDelta = {};

      m_playerGesture = player;

   }

}


void canvas_model::on_button_up()
{

   auto player = get_current_layer();

   if (player != m_playerGesture)
   {

      player.release();

   }

   m_playerGesture.release();

   if (m_bBandActive)
   {

      end_band(as_screen_layer(player));

   }
   else if (!is_point_set(m_pointLabelAnchor))
   {

      if (is_point_set(m_pointMoveDelta))
      {

         end_move(player);

      }
      else if (m_iResizeEdge != e_resize_edge_none)
      {

         end_resize(player);

      }

   }
   else
   {

      m_pointLabelAnchor = no_point;

      reload_lists();

      redraw_window();

   }

   m_pointPanAnchor = no_point;

}


void canvas_model::end_band(::boxes_layer * player)
{

   if (player)
   {

      const auto & a = m_pointBandStart;

      const auto & b = m_pointBandEnd;

      player->set_boxes_excluded(player->hit_test({ std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) }), m_bBandAdds);

      update_amperes();

   }

   m_bBandActive = false;

   redraw_window();

}


void canvas_model::end_move(::app_layer * player)
{

   if (player)
   {

      int x;

      int y;

      moved_position(player, x, y);

      {

         synchronous_lock lock(player->frame_mutex());

         lock.lock();

         player->m_iOffsetX = x;

         player->m_iOffsetY = y;

      }

      player->set_changed();

      save_logo_if(player);

      reload_lists();

   }

   m_pointMoveDelta = no_point;

   m_pointResizeDelta = no_point;

}


void canvas_model::end_resize(::app_layer * player)
{

   m_pointResizeDelta = no_point;

   auto ppicture = as_picture_layer(player);

   // The preview is what the last frame drew; before any frame there is nothing to apply.
   if (!m_rectResizePreview.is_zero() && ppicture)
   {

      {

         synchronous_lock lock(ppicture->frame_mutex());

         lock.lock();

         auto & preview = m_rectResizePreview;

         ppicture->m_iOffsetX = (int) ((float) preview.x / m_fScale);

         ppicture->m_iOffsetY = (int) ((float) preview.y / m_fScale);

         // Dragged past the opposite edge a picture is left without size: a negative one is
         // none at all to the project's reader, which puts the picture's own in its place.
         int iWidth = std::max(0, (int) ((float) preview.width / m_fScale));

         int iHeight = std::max(0, (int) ((float) preview.height / m_fScale));

         bool bVertical = m_iResizeEdge == e_resize_edge_top || m_iResizeEdge == e_resize_edge_bottom;

         if (!ppicture->m_bKeepAspectRatio || !bVertical)
         {

            ppicture->set_width(iWidth);

         }

         if (!ppicture->m_bKeepAspectRatio || bVertical)
         {

            ppicture->set_height(iHeight);

         }

      }

      save_logo_if(ppicture);

   }

   m_rectResizePreview = {};

   m_iResizeEdge = e_resize_edge_none;

   redraw_window();

}


void canvas_model::drag_raster_label(const ::point_i32 & pointMouse)
{

   auto pproject = get_project();

   synchronous_lock lock(m_pglobal->m_pmutexFrame);

   lock.lock();

   pproject->m_rectLabel.x = m_pointLabelStart.x - (int) ((float) (m_pointLabelAnchor.x - pointMouse.x) / m_fScale);

   pproject->m_rectLabel.y = m_pointLabelStart.y - (int) ((float) (m_pointLabelAnchor.y - pointMouse.y) / m_fScale);

   lock.unlock();

   // The label is part of the frame picture, which is built again only for a changed project.
   m_pglobal->redraw_views();

}


void canvas_model::save_logo_if(::app_layer * player)
{

   if (player->m_bLogo)
   {

      m_pglobal->write_logo_file();

   }

}
