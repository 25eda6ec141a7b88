#include "led_design/document/Global.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design/document/block_file_sink.h"
#include "led_design/document/export_format.h"
#include "led_design/document/frame_lock.h"
#include "led_design/document/layer_pixels_compose.h"
#include "led_design/document/layer_placement.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/text_file.h"
#include "led_design/layer/app_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/psd/psd_saver.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/draw2d/graphics.h"
#include "veru/function/callable_procedure.h"
#include "veru/exception/exception.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/image/byte_sink.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/memory/memory.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/check_box.h"
#include "veru/object/synchronous_lock.h"

#include <algorithm>
#include <cstdio>
#include <ostream>


namespace
{


   // BMP and TGA bytes go to the file while they are being made.
   void write_base_format_file(const ::file::path & path, ::image::image * pimage, int iFormat)
   {

      write_large_file_replacing(path, [pimage, iFormat](std::ostream & stream)
      {

         block_file_sink sink(stream);

         bool bWritten = ::image::write_base_format(sink, pimage, iFormat);

         sink.finish();

         if (!bWritten)
         {

            throw ::exception(::error_failed, "the picture writer failed");

         }

      });

   }


   // The frame over opaque black, for a PNG with no transparent areas, in the picture kept
   // from the last such export while the raster keeps its size.
   ::pointer < ::image::image > over_black(::particle * pparticle, ::image::image * pimageFrame, ::pointer < ::image::image > & pimageKept)
   {

      if (!pimageKept || pimageKept->m_size != pimageFrame->m_size)
      {

         pimageKept.release();

         pimageKept = picture_codec::create_image(pparticle, pimageFrame->m_size);

      }

      if (!pimageKept)
      {

         throw ::exception(::error_failed, "The black background picture cannot be made.");

      }

      pimageKept->map();

      compose_over_background(pimageKept, pimageFrame, 0xff000000u);

      return pimageKept;

   }


   bool is_composed(::app_layer * player)
   {

      const auto iType = player->get_type();

      return !player->m_bHidden && (iType == e_layer_type_screen || iType == e_layer_type_picture) && player->m_pimageOffscreen;

   }


} // namespace


bool Global::draw_current_only()
{

   if (!m_pmainscreen || !m_pmainscreen->m_prightpanel || !m_pmainscreen->m_prightpanel->m_playerlist)
   {

      return false;

   }

   auto pcheckbox = m_pmainscreen->m_prightpanel->m_playerlist->m_pcheckboxDrawCurrentOnly.get();

   return pcheckbox && pcheckbox->m_bChecked;

}


bool Global::take_layer_list_change()
{

   return m_pmainscreen && m_pmainscreen->m_bLayersChanged.exchange(false);

}


void Global::finish_edit_and_redraw_main_screen()
{

   if (!m_pmainscreen)
   {

      return;

   }

   ::pointer < ::Halvern_VestrelPro::MainScreen > pmainscreen(m_pmainscreen);

   pmainscreen->post_to_main_thread(::procedure_of([pmainscreen]()
   {

      // The edit's editor lies over the canvas: once it closes, what it covered shows.
      if (pmainscreen->finish_in_place_edit())
      {

         pmainscreen->redraw_whole_screen();

      }

   }));

}


void Global::reload_all()
{

   post_reload(::Halvern_VestrelPro::e_lists_layers_and_presets);

}


void Global::reload_project_views()
{

   post_reload(::Halvern_VestrelPro::e_lists_layers);

}


void Global::post_reload(::Halvern_VestrelPro::enum_lists elists)
{

   if (!m_pmainscreen)
   {

      return;

   }

   ::pointer < ::Halvern_VestrelPro::MainScreen > pmainscreen(m_pmainscreen);

   pmainscreen->post_to_main_thread(::procedure_of([pmainscreen, elists]() { pmainscreen->reload_all(elists); }));

}


void Global::post_raster_label_refresh()
{

   if (!m_pmainscreen || !m_pmainscreen->m_psettingsRasterLabel)
   {

      return;

   }

   ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel > pwindow = m_pmainscreen->m_psettingsRasterLabel;

   ::pointer < ::project > pproject = m_pproject;

   m_pmainscreen->post_to_main_thread(::procedure_of([pwindow, pproject]()
   {

      pwindow->update_from_layer(pproject ? pproject->get_selected_screen_layer().get() : nullptr);

   }));

}


bool Global::take_frame_changes(::project * pproject)
{

   bool bChanged = take_project_changed();

   for (auto & player : pproject->m_layera)
   {

      if (player->m_bChanged)
      {

         player->m_bChanged = false;

         bChanged = true;

      }

   }

   return bChanged;

}


Global::enum_layers_drawn Global::draw_layers(::nano2d::context * pcontext, ::project * pproject)
{

   ::string_array straError;

   bool bRedrawAsked = false;

   // A layer that cannot be drawn is left out; the others are still drawn and composed.
   for (auto & player : pproject->m_layera)
   {

      if (player->m_bHidden)
      {

         continue;

      }

      const auto iErrors = straError.get_count();

      player->draw(pcontext, [&straError](const ::string & strMessage) { straError.add(strMessage); });

      // A layer that changed its own settings on an error (a path switched off) asks for
      // another frame: that one is drawn whole.
      bRedrawAsked = bRedrawAsked || (straError.get_count() > iErrors && player->m_bChanged);

   }

   if (straError.is_empty())
   {

      return e_layers_drawn;

   }

   // One box for the frame's errors: boxes raised together are drawn one over the other.
   show_error(findings_message(straError));

   return bRedrawAsked ? e_layers_redraw_asked : e_layers_drawn_with_errors;

}


void Global::compose_picture(::image::image * pimage, const ::point_type < int > & pointTarget, bool & bFrameCleared)
{

   m_pimageFrame->get_graphics()->sync();

   pimage->map();

   m_pimageFrame->map();

   if (bFrameCleared)
   {

      compose_layer_pixels(m_pimageFrame, pointTarget, pimage);

      return;

   }

   compose_layer_pixels_over_clear(m_pimageFrame, pointTarget, pimage);

   bFrameCleared = true;

}


void Global::compose_layer(::nano2d::context * pcontextFrame, ::app_layer * player, ::PSDSaver * ppsd, bool & bFrameCleared)
{

   auto w = player->get_pixel_width();

   auto h = player->get_pixel_height();

   auto poffscreen = player->m_pimageOffscreen;

   const bool bLayerSized = poffscreen->m_size == ::size_type < int > { w, h };

   // A turned layer is turned once, onto a picture of its own, and composed from there:
   // the PSD then holds the frame's very pixels.
   player->m_pimagePlaced.release();

   if (player->m_fRotation != 0.f && bLayerSized)
   {

      player->m_rectanglePlaced = placed_layer_bounds(player);

      player->m_pimagePlaced = placed_layer_picture(player, player->m_rectanglePlaced);

   }

   if (ppsd)
   {

      ppsd->add_layer(player);

   }

   if (player->m_pimagePlaced)
   {

      compose_picture(player->m_pimagePlaced, player->m_rectanglePlaced.top_left(), bFrameCleared);

      return;

   }

   // An unturned offscreen of the layer's size is blended pixel for pixel: the same
   // source-over as the drawing surface's, without its cost on the 8K raster.
   if (player->m_fRotation == 0.f && bLayerSized)
   {

      compose_picture(poffscreen, { player->m_iOffsetX, player->m_iOffsetY }, bFrameCleared);

      return;

   }

   if (!bFrameCleared)
   {

      m_pimageFrame->clear(0);

      bFrameCleared = true;

   }

   paint_placed_layer(pcontextFrame, player);

}


bool Global::defer_build_frame(::nano2d::context * pcontext)
{

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   ::pointer < ::project > pproject = m_pproject;

   if (!pproject)
   {

      return false;

   }

   bool bChanged = take_frame_changes(pproject);

   if (bChanged)
   {

      trace_debug_format("has changed");

      if (take_layer_list_change())
      {

         finish_edit_and_redraw_main_screen();

         redraw_design({});

         return false;

      }

      const auto edrawn = draw_layers(pcontext, pproject);

      if (edrawn != e_layers_drawn)
      {

         reload_all();

      }

      // The export waits for the frame that a layer's error asked for.
      if (edrawn == e_layers_redraw_asked)
      {

         return false;

      }

   }

   ::pointer < ::file::file_dialog > pdialog = m_pdialogExport;

   m_pdialogExport.release();

   m_bExportWaiting.exchange(false);

   ::file::path path;

   ::string strExtension;

   if (pdialog)
   {

      path = dialog_file_path(*pdialog);

      strExtension = pdialog->chosen_default_extension();

   }

   bool bExporting = !path.is_empty();

   const bool bFrameStands = !bChanged && m_pimageFrame && m_pimageFrame->is_ok();

   if (!bExporting && bFrameStands)
   {

      return false;

   }

   ::pointer < ::PSDSaver > ppsd;

   if (bExporting && strExtension == "psd")
   {

      ppsd = ::pointer < ::PSDSaver >::initialize_new(this, new ::PSDSaver());

   }

   // The others are left out: what a layer drawn fully transparent adds to the frame.
   ::pointer < ::app_layer > playerOnly = draw_current_only() ? pproject->get_selected_layer() : nullptr;

   auto composed = [&playerOnly](::app_layer * player) { return is_composed(player) && (!playerOnly || player == playerOnly.get()); };

   // Nothing changed since the frame was composed: it is what a new build would give.
   if (bFrameStands)
   {

      for (auto & player : pproject->m_layera)
      {

         if (ppsd && composed(player))
         {

            ppsd->add_layer(player);

         }

      }

      write_frame_export(path, strExtension, ppsd);

      return true;

   }

   ::size_type < int > size{ pproject->output_width(), pproject->output_height() };

   if (!m_pimageFrame || !m_pimageFrame->create(size))
   {

      m_pimageFrame = picture_codec::create_image(this, size);

   }

   if (!m_pimageFrame)
   {

      if (bExporting)
      {

         show_error("The frame picture cannot be made at the raster size.");

      }

      return false;

   }

   m_pimageFrame->map();

   bool bFrameCleared = false;

   {

      auto pcontextFrame = pcontext;

      offscreen_context_scope scope(pcontextFrame, m_pimageFrame);

      for (auto & player : pproject->m_layera)
      {

         if (composed(player))
         {

            compose_layer(pcontextFrame, player, ppsd, bFrameCleared);

         }

      }

      if (!bFrameCleared)
      {

         m_pimageFrame->clear(0);

      }

      if (pproject->m_bRasterLabel)
      {

         draw_raster_label(pcontextFrame, pproject);

      }

   }

   m_pimageFrame->map();

   hand_frame_to_context(pcontext);

   if (bExporting)
   {

      write_frame_export(path, strExtension, ppsd);

   }

   return true;

}


// Every vector context draws images by ids of the one image context: the canvas and the live
// output share this handle. Once the handle is made from the frame picture's pixels, the frame
// is built into the picture the handle names, and the uploads of later builds find every pixel
// in place: an 8K frame was copied whole on each build.
void Global::hand_frame_to_context(::nano2d::context * pcontext)
{

   const int iHandle = m_imagehandleFrame.m_iHandle;

   ::app_layer::update_image_handle(m_imagehandleFrame, pcontext, m_pimageFrame);

   // Only a drawing context's handles name pictures of the image context.
   if (m_imagehandleFrame.m_iHandle == iHandle || m_imagehandleFrame.m_iHandle < 1 || !dynamic_cast < ::nano2d::draw2d_context * >(pcontext))
   {

      return;

   }

   auto pimagecontext = picture_codec::image_context_of(this);

   ::pointer < ::image::image > pimage = pimagecontext ? pimagecontext->image_from_id(m_imagehandleFrame.m_iHandle) : nullptr;

   if (pimage && pimage->m_size == m_pimageFrame->m_size)
   {

      m_pimageFrame = pimage;

   }

}


void Global::write_waiting_export(::nano2d::context * pcontext)
{

   if (!m_bExportWaiting.load())
   {

      return;

   }

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   if (!m_pdialogExport || (m_pmainscreen && m_pmainscreen->m_bLayersChanged.load()))
   {

      return;

   }

   defer_build_frame(pcontext);

}


void Global::draw_raster_label(::nano2d::context * pcontext, ::project * pproject)
{

   int W = pproject->output_width();

   int H = pproject->output_height();

   auto rectOld = pproject->m_rectLabel;

   ::string_array straLines;

   pproject->get_raster_label_lines(straLines);

   float tw = 0.f;

   float th = 0.f;

   // A face that cannot be loaded throws from the text calls: the box is still drawn and
   // sized, without text, rather than the drawing thread stopping.
   bool bText = true;

   try
   {

      pcontext->font_size(std::max(1.0f, (float) pproject->m_iLabelFontSize));

      pcontext->font_face("sans");

      pcontext->measure_texts(tw, th, straLines);

   }
   catch (const ::exception &)
   {

      std::printf("Global::draw_raster_label: the label's font cannot be used\n");

      bText = false;

   }

   float fBoxWidth = tw + 20.f;

   float fBoxHeight = (float) straLines.get_count() * th + 20.f;

   auto & rectLabel = pproject->m_rectLabel;

   rectLabel.width = (int) fBoxWidth;

   rectLabel.height = (int) fBoxHeight;

   // In 64 bits: a label far out must not wrap round onto an edge.
   bool bDockedRight = (long long) rectOld.x + rectOld.width == W;

   bool bDockedBottom = (long long) rectOld.y + rectOld.height == H;

   if (bDockedRight)
   {

      rectLabel.x = W - rectLabel.width;

   }

   if (bDockedBottom)
   {

      rectLabel.y = H - rectLabel.height;

   }

   // The tool window is a widget: it is refreshed on the main thread, not here.
   if (bDockedRight || bDockedBottom)
   {

      post_raster_label_refresh();

   }

   pcontext->begin_path();

   pcontext->rect((float) rectLabel.x, (float) rectLabel.y, fBoxWidth, fBoxHeight);

   pcontext->fill_color(::nano2d::argb(0x7f000000u));

   pcontext->fill();

   if (!bText)
   {

      return;

   }

   pcontext->text_align(0x12);

   pcontext->fill_color(::nano2d::argb(0xffffffffu));

   pcontext->stroke_color(::nano2d::argb(0xffffffffu));

   float x = (float) rectLabel.x + fBoxWidth * 0.5f;

   float y = (float) rectLabel.y + 10.f + th * 0.5f;

   try
   {

      for (auto & strLine : straLines)
      {

         if (!strLine.is_empty())
         {

            pcontext->text(x, y, strLine);

         }

         y += th;

      }

   }
   catch (const ::exception &)
   {

      std::printf("Global::draw_raster_label: the label's font cannot be used\n");

   }

}


bool Global::write_frame_export(const ::file::path & path, const ::string & strExtension, ::PSDSaver * ppsd)
{

   try
   {

      if (strExtension == "psd")
      {

         // The merged image as the PNG export composes it: over black, or with its alpha.
         ::pointer < ::image::image > pimage = m_pimageFrame;

         if (m_bBlackBackground)
         {

            pimage = over_black(this, m_pimageFrame, m_pimageBlackBackground);

         }

         ppsd->m_bMergedTransparency = !m_bBlackBackground;

         ppsd->save(pimage->m_pimage32, pimage->m_size.cx, pimage->m_size.cy, pimage->m_iScan, path, pimage->m_uChannelMap, true);

      }
      else if (::image::save_options saveoptions; export_save_options(strExtension, saveoptions)
         && (saveoptions.format == e_image_format_bmp || saveoptions.format == e_image_format_tga))
      {

         write_base_format_file(path, m_pimageFrame, saveoptions.format);

      }
      else
      {

         ::memory memory;

         if (!encode_frame_picture(memory, strExtension))
         {

            show_error("Pictures of the kind \"" + strExtension + "\" cannot be written.");

            return false;

         }

         write_large_file_replacing(path, [&memory](std::ostream & stream)
         {

            stream.write((const char *) memory.data(), (std::streamsize) memory.size());

         });

      }

   }
   catch (const ::exception & exception)
   {

      // Each step says in one sentence what failed; a write names the file and its cause.
      show_error(exception.m_strMessage);

      return false;

   }

   add_to_recent_documents(path);

   return true;

}


bool Global::encode_frame_picture(::memory & memory, const ::string & strExtension)
{

   ::image::save_options saveoptions;

   if (!export_save_options(strExtension, saveoptions))
   {

      return false;

   }

   // A JPEG holds no alpha: it shows the frame over black as the black PNG does, which the
   // encoder makes row by row rather than from a composed copy of the 8K frame.
   saveoptions.over_black = (saveoptions.format == e_image_format_png && m_bBlackBackground) || saveoptions.format == e_image_format_jpeg;

   picture_codec::encode(this, memory, m_pimageFrame, saveoptions);

   return true;

}
