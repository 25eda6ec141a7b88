#include "led_design/document/Global.h"

#include "led_design/document/frame_lock.h"
#include "led_design/format/layers_text.h"
#include "led_design/format/unique_name.h"
#include "led_design/layer/image_layer.h"
#include "led_design/preset/builtin_presets.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/xml/screen_setup_xml.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/string/string_base.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>


namespace
{


   bool same_path_text_ci(const ::string & str1, const ::string & str2)
   {

      return str1.length() == str2.length() && ::string_order_ci(str1.c_str(), str2.c_str(), str1.length()) == 0;

   }


   long long milliseconds_since_1970()
   {

      using namespace std::chrono;

      return duration_cast < milliseconds >(system_clock::now().time_since_epoch()).count();

   }


} // namespace


Global::Global() :
   m_pmutexFrame(::pointer < ::frame_lock >::adopt(new ::frame_lock()))
{

}


Global::~Global() = default;


void Global::reset_image_handles()
{

   m_imagehandleFrame.clear();

}


void Global::redraw_views()
{

   m_bProjectChanged.exchange(true);

}


bool Global::take_project_changed()
{

   return m_bProjectChanged.exchange(false);

}


void Global::set_data_folder(const ::file::path & path)
{

   m_pathDataFolder = path;

   if (path.is_empty() || !m_pcontext)
   {

      return;

   }

   try
   {

      m_pcontext->get_directory_system()->create(path);

   }
   catch (...)
   {

      std::printf("Global::set_data_folder cannot create the local data folder\n");

   }

}


::file::path Global::get_autosave_path() const
{

   auto pathFolder = get_data_folder();

   // Without a data folder the autosave has no place: never the working directory.
   if (pathFolder.is_empty())
   {

      return {};

   }

   return pathFolder / "autosaved.hvnx_presets";

}


void Global::show_error(const ::scoped_string & scopedstrMessage)
{

   ::message_dialog_request box;

   box.m_strTitle = "Error";

   box.m_strMessage = scopedstrMessage;

   box.m_strButton = "OK";

   box.m_strAlternativeButton = "Cancel";

   show_message_dialog(box);

}


void Global::show_message_dialog(const ::message_dialog_request & box)
{

   std::fprintf(stderr, "%s: %.*s\n", box.m_strTitle.c_str(), (int) box.m_strMessage.length(), box.m_strMessage.m_begin);

}


::string Global::read_file_text(const ::file::path & path)
{

   if (path.is_empty() || !m_pcontext)
   {

      return {};

   }

   auto memory = m_pcontext->get_file_context()->read_whole_file(path);

   return ::string((const char *) memory.data(), (long long) memory.size());

}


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

   redraw_views();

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

   if (iIndex < 0 || iIndex >= layera.get_count())
   {

      return;

   }

   layera.erase_at(iIndex);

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

   get_presets().insert_at(0, pcopy);

   pcopy->m_pproject = m_pprojectPresets;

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

   get_presets().clear();

   if (bAutosave)
   {

      open_presets_file(pathAutosave);

   }

   if (!get_presets().is_empty())
   {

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

   redraw_views();

}


::string_array Global::layer_names()
{

   ::string_array stra;

   for (auto & player : m_pproject->m_layera)
   {

      stra.add(player->get_display_name());

   }

   return stra;

}


void Global::insert_layer(::app_layer * player, long long iIndex)
{

   if (!player || !m_pproject)
   {

      return;

   }

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   auto & layera = m_pproject->m_layera;

   if (iIndex < 0 || iIndex > layera.get_count())
   {

      iIndex = layera.get_count();

   }

   layera.insert_at(iIndex, player);

   m_pproject->set_selected(iIndex);

   redraw_views();

}


void Global::apply_preset(long long iIndex)
{

   if (iIndex < 0)
   {

      return;

   }

   auto & layeraPresets = get_presets();

   if (iIndex >= layeraPresets.get_count() || !layeraPresets[iIndex] || !m_pproject)
   {

      throw ::exception(::error_bad_argument);

   }

   ::pointer < ::boxes_layer > pcopy = layeraPresets[iIndex]->clone();

   if (!pcopy)
   {

      throw ::exception(::error_bad_argument);

   }

   pcopy->m_pproject = m_pproject;

   auto strPreset = layeraPresets[iIndex]->get_display_name();

   auto strName = unique_name(strPreset, strPreset, layer_names());

   // Past the numbers a name can take, the copy keeps the preset's name.
   pcopy->m_strName = strName.is_empty() ? strPreset : strName;

   pcopy->set_changed();

   insert_layer(pcopy, -1);

}


::pointer < ::app_layer > Global::clone_current_layer()
{

   if (!m_pproject)
   {

      return nullptr;

   }

   auto iSelected = m_pproject->m_iSelected.load();

   auto player = m_pproject->get_layer(iSelected);

   if (!player)
   {

      return nullptr;

   }

   ::pointer < ::app_layer > pcopy = player->clone();

   if (!pcopy)
   {

      return nullptr;

   }

   if (pcopy->get_type() == e_layer_type_screen)
   {

      auto strProposed = pcopy->get_display_name();

      auto strName = unique_name(strProposed, "Screen", layer_names());

      // Past the numbers a name can take, the copy keeps its name.
      pcopy->m_strName = strName.is_empty() ? strProposed : strName;

      pcopy->set_changed();

   }

   insert_layer(pcopy, iSelected + 1);

   return pcopy;

}


void Global::delete_current_layer()
{

   if (!m_pproject)
   {

      return;

   }

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   auto & layera = m_pproject->m_layera;

   auto iSelected = m_pproject->m_iSelected.load();

   if (iSelected >= 0 && iSelected < layera.get_count())
   {

      layera.erase_at(iSelected);

   }

   m_pproject->set_selected(std::min(iSelected, (long long) layera.get_count() - 1));

   redraw_views();

}


bool Global::write_screen_setup(const ::file::path & pathChosen)
{

   if (!m_pproject || pathChosen.is_empty())
   {

      return false;

   }

   try
   {

      write_screen_setup_xml(m_pproject, screen_setup_xml_path(pathChosen), milliseconds_since_1970());

   }
   catch (const ::exception & exception)
   {

      show_error(exception.m_strMessage);

      return false;

   }

   return true;

}


bool Global::write_logo_file()
{

   if (!m_pproject)
   {

      return false;

   }

   auto plogo = m_pproject->get_logo_layer();

   if (!plogo)
   {

      return false;

   }

   auto pathFolder = get_data_folder();

   if (pathFolder.is_empty())
   {

      std::printf("Global::write_logo_file skipped: no local data folder\n");

      return false;

   }

   // A one-layer project text; the raster size is not stored with the logo.
   auto pprojectLogo = ::pointer < ::project >::adopt(new ::project(this));

   pprojectLogo->m_layera.add(static_cast < ::app_layer * >(plogo.m_p));

   try
   {

      pprojectLogo->write_text_file(pathFolder / "logo.data", PROJECT_MAGIC, "Width:0\nHeight:0", false);

   }
   catch (const ::exception & exception)
   {

      show_error(exception.m_strMessage);

      return false;

   }

   return true;

}


void Global::set_project(::project * pproject)
{

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   m_pproject = pproject;

}


void Global::load_default_layers()
{

   auto pproject = ::pointer < ::project >::adopt(new ::project(this));

   pproject->reset_new();

   set_project(pproject);

   redraw_views();

}


bool Global::open_project_text(const ::scoped_string & scopedstrText)
{

   auto iCount = layers_header_count(scopedstrText, PROJECT_HEADER_PATTERN);

   // The design on screen is not given up for a text that is no project.
   if (iCount < 0)
   {

      show_error("The file is not a project file or cannot be read. The open project is unchanged.");

      return false;

   }

   auto pproject = ::pointer < ::project >::adopt(new ::project(this));

   ::size_i32 size{ 0, 0 };

   auto layera = create_layers_from_string(pproject, size, scopedstrText, PROJECT_HEADER_PATTERN);

   if (size.cx > 0 && size.cy > 0)
   {

      pproject->m_iWidth = size.cx;

      pproject->m_iHeight = size.cy;

   }

   for (auto & player : layera)
   {

      pproject->m_layera.add(player);

   }

   pproject->set_selected(layera.is_empty() ? -1 : 0);

   set_project(pproject);

   redraw_views();

   if (layera.get_count() < iCount)
   {

      ::string strMessage;

      strMessage.format("Only %lld of the %lld layers of the project could be read.", (long long) layera.get_count(), iCount);

      show_error(strMessage);

   }

   return true;

}


bool Global::open_project_file(const ::file::path & path)
{

   if (path.is_empty())
   {

      return false;

   }

   auto strText = read_file_text(path);

   if (strText.is_empty())
   {

      show_error("The file \"" + ::string(path) + "\" cannot be read. The open project is unchanged.");

      return false;

   }

   return open_project_text(strText);

}
