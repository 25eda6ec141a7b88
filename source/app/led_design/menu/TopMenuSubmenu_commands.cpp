#include "led_design/menu/TopMenuSubmenu.h"

#include "led_design/canvas/MainImpact.h"
#include "led_design/dialog/dialog_filters.h"
#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "led_design/format/layers_text.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/About.h"
#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"

#include <cmath>


namespace
{


   constexpr const char * BACKGROUND_COLOR_REFUSAL_TEXT = "The screen has too many cabinets to exclude them all: the layer could not be saved.";


   using ::Halvern_VestrelPro::MainScreen;


   MainScreen * main_screen_of(::Global * pglobal)
   {

      return pglobal ? pglobal->m_pmainscreen : nullptr;

   }


   // One setting of the selected screen layer, under the frame lock; nothing without one.
   template < typename CHANGE >
   void change_screen_layer(::Global * pglobal, CHANGE change)
   {

      if (!pglobal->m_pproject)
      {

         return;

      }

      auto player = pglobal->m_pproject->get_selected_screen_layer();

      if (!player)
      {

         return;

      }

      {

         synchronous_lock lock(pglobal->m_pmutexFrame);

         lock.lock();

         change(*player);

         player->set_changed();

      }

      pglobal->redraw_views();

   }


   // Every cabinet excluded, or, when all already are, every one included again. False,
   // changing nothing, for a grid whose excluded keys alone would make the layer too large to
   // save: listing them would also take minutes and gigabytes (65535 x 65535 is 4.3 billion).
   bool toggle_background_color(::boxes_layer & layer)
   {

      if (layer.m_setExcludeBoxes.get_count() >= (long long) layer.m_iColumns * layer.m_iRows)
      {

         layer.m_setExcludeBoxes.clear();

         return true;

      }

      if (grid_keys_text_length(layer.m_iColumns, layer.m_iRows, MAXIMUM_BLOCK_LENGTH) > MAXIMUM_BLOCK_LENGTH)
      {

         return false;

      }

      for (int c = 0; c < layer.m_iColumns; c++)
      {

         for (int r = 0; r < layer.m_iRows; r++)
         {

            layer.m_setExcludeBoxes.add(((unsigned int) c << 16) | (unsigned int) r);

         }

      }

      return true;

   }


   // The window's own toggle: the shown setting flips, the layout is saved and re-applied.
   void toggle_tool_window(::SettingsBaseWindow * pwindow)
   {

      if (pwindow)
      {

         pwindow->toggle_shown();

      }

   }


   void set_live_output_screen(MainScreen * pmainscreen, ::collection::index iMonitor)
   {

      if (pmainscreen && pmainscreen->m_pmainimpact)
      {

         pmainscreen->m_pmainimpact->set_live_output_screen(iMonitor);

      }

   }


   // The new picture layer's sizes, in the order the commands set them; a ratio that is no
   // positive number counts as 1, as a width divided by it would not be a number.
   void place_new_picture(::Global * pglobal, ::image::image * pimage, const ::memory & memoryPng)
   {

      {

         synchronous_lock lock(pglobal->m_pmutexFrame);

         lock.lock();

         auto player = pglobal->m_pproject->add_image_layer();

         if (!(player->m_fAspectRatio > 0.0f) || !std::isfinite(player->m_fAspectRatio))
         {

            player->m_fAspectRatio = 1.0f;

         }

         player->set_width(pimage->m_size.cx);

         player->set_height(pimage->m_size.cy);

         player->set_picture(pimage, memoryPng);

         pglobal->m_pproject->select_added_layer();

      }

      pglobal->redraw_views();

      pglobal->refresh_main_screen();

   }


   void on_image_layer_dialog(::Global * pglobal, ::file::file_dialog & dialog)
   {

      // A project may have gone while the dialog was open.
      if (dialog.m_pathaChosen.is_empty() || !pglobal->m_pproject)
      {

         return;

      }

      ::pointer < ::image::image > pimage;

      ::memory memoryPng;

      try
      {

         pimage = picture_codec::decode(pglobal, pglobal->m_pcontext->get_file_context()->read_whole_file(dialog.m_pathaChosen[0]));

         if (pimage)
         {

            memoryPng = ::image_layer::png_bytes(pglobal, pimage);

         }

      }
      catch (const ::exception &)
      {

         pimage.release();

      }

      if (!pimage || pimage->m_size.cx <= 0 || pimage->m_size.cy <= 0)
      {

         pglobal->show_error("Error loading image.");

         return;

      }

      place_new_picture(pglobal, pimage, memoryPng);

   }


} // namespace


namespace Halvern_VestrelPro
{


   void TopMenuSubmenu::addImageLayer(::Global * pglobal)
   {

      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

      get_image_filter(pdialog->m_filter);

      ::pointer < ::Global > pglobalHeld(pglobal);

      pdialog->m_functionCallback = ::function_of < void(::file::file_dialog &) >([pglobalHeld](::file::file_dialog & dialog)
      {

         on_image_layer_dialog(pglobalHeld, dialog);

      });

      pglobal->show_file_dialog(pdialog);

   }


   void TopMenuSubmenu::fill_command_table()
   {

      auto pglobal = m_pglobal;

      auto add = [this](const char * pszCaption, auto procedure)
      {

         m_mapCommand.set_at(pszCaption, ::procedure_of(procedure));

      };

      auto view = [add, pglobal](const char * pszCaption, void (* pchange)(::boxes_layer &))
      {

         add(pszCaption, [pglobal, pchange]() { change_screen_layer(pglobal, pchange); });

      };

      add("New", [pglobal]() { pglobal->load_default_layers(); });
      add("Open Project...", [pglobal]() { pglobal->open_project_button(); });
      // An opened project asks for its own views; a cancelled dialog changed nothing.
      m_straDrawnByCommand.add("Open Project...");
      add("Save Project...", [pglobal]() { pglobal->save_project_button(); });
      add("Export PNG...", [pglobal]() { pglobal->save_png_button(); });
      add("Export PSD...", [pglobal]() { pglobal->save_psd_button(); });
      add("Export Resolume Arena...", [pglobal]() { pglobal->layers_to_xml(); });
      add("Add Screen Layer", [pglobal]() { pglobal->add_screen_layer(); });
      add("Add Image Layer", [pglobal]() { if (pglobal->m_pproject) addImageLayer(pglobal); });
      add("Set Logo Layer", [pglobal]() { pglobal->setLogoLayer(); });
      add("Clone Current Layer", [pglobal]() { pglobal->clone_current_layer(); });
      // As its tooltip does not say: no question is asked.
      add("Delete Current Layer", [pglobal]() { pglobal->delete_current_layer(); });
      add("Background Color", [pglobal]()
      {

         bool bRefused = false;

         change_screen_layer(pglobal, [&bRefused](::boxes_layer & layer) { bRefused = !toggle_background_color(layer); });

         if (bRefused)
         {

            pglobal->show_error(BACKGROUND_COLOR_REFUSAL_TEXT);

         }

      });
      view("Outline", [](::boxes_layer & layer) { layer.m_bDrawGrid = !layer.m_bDrawGrid; });
      view("Centering Circle", [](::boxes_layer & layer) { layer.m_bDrawCircle = !layer.m_bDrawCircle; });
      view("XY Offsets Label", [](::boxes_layer & layer) { layer.m_iCornersMode ^= 1; });
      view("Screen Size Label", [](::boxes_layer & layer) { layer.m_bDrawScreenSize = !layer.m_bDrawScreenSize; });
      view("Cabinet ID", [](::boxes_layer & layer) { layer.m_bDrawBoxesNames = !layer.m_bDrawBoxesNames; });
      view("Power Label", [](::boxes_layer & layer) { layer.m_bDrawPower = !layer.m_bDrawPower; });
      view("Data Path", [](::boxes_layer & layer) { layer.m_bDrawSnake = !layer.m_bDrawSnake; });

      for (int iPattern = 1; iPattern <= 8; iPattern++)
      {

         ::string strCaption;

         strCaption.format("Path Pattern %d", iPattern);

         m_mapCommand.set_at(strCaption, ::procedure_of([pglobal, iPattern]()
         {
            change_screen_layer(pglobal, [iPattern](::boxes_layer & layer) { layer.m_descriptionData.m_iMode = iPattern - 1; });
         }));

      }

      // A tool window shown or hidden is drawn where it lies, the rest of the screen left as it is.
      auto tool = [this, add](const char * pszCaption, auto procedure)
      {

         add(pszCaption, procedure);

         m_straDrawnByCommand.add(pszCaption);

      };

      tool("Screen Info", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingsboxes); });
      tool("Labels Info", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingslabels); });
      tool("Data tools", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingsdatadiagram); });
      tool("Power tools", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingspower); });
      tool("Color tools", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingsboxescolors); });
      tool("Raster Label tool", [pglobal]() { auto p = main_screen_of(pglobal); if (p) toggle_tool_window(p->m_psettingsRasterLabel); });
      add("Reset Tools Layout", [pglobal]() { auto p = main_screen_of(pglobal); if (p) p->reset_tool_layout(); });
      add("No Live Output", [pglobal]() { set_live_output_screen(main_screen_of(pglobal), -1); });
      add("About", [pglobal]() { auto p = main_screen_of(pglobal); if (p && p->m_pabout) p->m_pabout->toggle_visible(); });
      add("Website link for update", [pglobal]() { auto p = main_screen_of(pglobal); if (p) p->open_website(); });
      add("Tutorials link", [pglobal]() { auto p = main_screen_of(pglobal); if (p) p->open_website(); });
      add("Help", [pglobal]() { auto p = main_screen_of(pglobal); if (p) p->open_website(); });

   }


} // namespace Halvern_VestrelPro
