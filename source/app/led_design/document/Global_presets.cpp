#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "veru/object/synchronous_lock.h"

#include "led_design/format/layers_text.h"
#include "led_design/format/read_finding.h"
#include "led_design/preset/builtin_presets.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/object/synchronous_lock.h"
#include "veru/string/string_base.h"

#include <cstdio>
#include <filesystem>
#include <fstream>


namespace
{


   bool same_path_text_ci(const ::string & str1, const ::string & str2)
   {

      return str1.length() == str2.length() && ::string_order_ci(str1.c_str(), str2.c_str(), str1.length()) == 0;

   }


} // namespace


::pointer_array < ::app_layer > & Global::get_presets()
{

   if (!m_pprojectPresets)
   {

      m_pprojectPresets = ::pointer < ::project >::adopt(new ::project(this));

   }

   return m_pprojectPresets->m_layera;

}


bool Global::load_presets_text(const ::scoped_string & scopedstrText)
{

   auto & layeraPresets = get_presets();

   auto iCount = layers_header_count(scopedstrText, PRESETS_HEADER_PATTERN);

   if (iCount < 0)
   {

      return false;

   }

   ::size_i32 size;

   auto layera = create_layers_from_string(m_pprojectPresets, size, scopedstrText, PRESETS_HEADER_PATTERN);

   // A library that announces presets and yields none is unreadable: the user's library,
   // and with it the autosave, stays as it was.
   if (layera.is_empty() && iCount > 0)
   {

      return false;

   }

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   layeraPresets.clear();

   for (auto & player : layera)
   {

      layeraPresets.add(player);

   }

   return true;

}


void Global::open_presets_file(const ::file::path & path)
{

   if (path.is_empty())
   {

      return;

   }

   if (!load_presets_text(read_file_text(path)))
   {

      show_error("The presets file \"" + ::string(path) + "\" cannot be read. The presets are unchanged.");

      return;

   }

   reload_all();

   redraw_views();

   if (m_pprojectPresets->m_straReadFindings.has_element())
   {

      show_notice(findings_message(m_pprojectPresets->m_straReadFindings));

   }

   if (!same_path_text_ci(path, get_autosave_path()))
   {

      autosave_presets();

   }

}


bool Global::save_presets_file(const ::file::path & path)
{

   if (path.is_empty())
   {

      return false;

   }

   // Nothing to write before the library exists: an empty file would replace the user's.
   if (!m_pprojectPresets)
   {

      std::printf("Global::save_presets_file no preset library to write\n");

      return false;

   }

   try
   {

      m_pprojectPresets->write_text_file(path, PRESETS_MAGIC, "", false);

   }
   catch (const ::exception & exception)
   {

      show_error(exception.m_strMessage);

      return false;

   }

   return true;

}


bool Global::autosave_presets()
{

   auto path = get_autosave_path();

   if (path.is_empty())
   {

      std::printf("Global::autosave_presets skipped: no local data folder\n");

      return false;

   }

   return save_presets_file(path);

}


void Global::remove_preset(long long iIndex)
{

   auto & layera = get_presets();

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   if (iIndex < 0 || iIndex >= layera.get_count())
   {

      return;

   }

   layera.erase_at(iIndex);

   lock.unlock();

   reload_all();

   redraw_views();

   autosave_presets();

}


void Global::store_preset()
{

   if (!m_pproject)
   {

      return;

   }

   auto player = m_pproject->get_selected_screen_layer();

   if (!player)
   {

      return;

   }

   ::pointer < ::boxes_layer > pcopy = player->clone();

   if (!pcopy)
   {

      throw ::exception(::error_failed);

   }

   pcopy->m_pproject = m_pprojectPresets;

   {

      synchronous_lock lock(m_pmutexFrame);

      lock.lock();

      get_presets().insert_at(0, pcopy);

   }

   reload_all();

   redraw_views();

   autosave_presets();

}


void Global::load_startup_presets()
{

   bool bAutosave = false;

   auto pathAutosave = get_autosave_path();

   if (!pathAutosave.is_empty())
   {

      std::ifstream stream(std::filesystem::u8path(pathAutosave.c_str()), std::ios::binary);

      bAutosave = stream.is_open();

   }

   {

      synchronous_lock lock(m_pmutexFrame);

      lock.lock();

      get_presets().clear();

   }

   if (bAutosave)
   {

      open_presets_file(pathAutosave);

   }

   if (!get_presets().is_empty())
   {

      reload_all();

      redraw_views();

      return;

   }

   load_presets_text(builtin_presets_text());

   for (auto & player : get_presets())
   {

      ::pointer < ::boxes_layer > pboxes = player;

      if (!pboxes)
      {

         continue;

      }

      pboxes->m_setExcludeBoxes.clear();

      pboxes->m_bDrawBoxes = 1;

      pboxes->set_defaults();

      pboxes->set_changed();

   }

   reload_all();

   redraw_views();

}
