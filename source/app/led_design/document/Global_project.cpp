#include "led_design/document/Global.h"

#include "led_design/document/frame_lock.h"
#include "led_design/format/layers_text.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/unique_name.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/object/synchronous_lock.h"

#include <algorithm>
#include <cstdio>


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

   lock.unlock();

   refresh_main_screen();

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

   lock.unlock();

   refresh_main_screen();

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

   reload_all();

   redraw_views();

   ::string_array straMessage;

   if (layera.get_count() < iCount)
   {

      ::string strMessage;

      strMessage.format("Only %lld of the %lld layers of the project could be read.", (long long) layera.get_count(), iCount);

      straMessage.add(strMessage);

   }

   // What the read left out or changed within the layers it read, in the same message.
   straMessage.append(pproject->m_straReadFindings);

   auto strMessage = findings_message(straMessage);

   if (!strMessage.is_empty())
   {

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
