#include "led_design/document/Global.h"

#include "led_design/canvas/MainImpact.h"
#include "led_design/document/frame_lock.h"
#include "led_design/format/layers_text.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/unique_name.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/open_flags.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/string/text_functions.h"
#include "veru/user/interaction/interaction.h"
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


void Global::add_screen_layer()
{

   if (!m_pproject)
   {

      return;

   }

   {

      synchronous_lock lock(m_pmutexFrame);

      lock.lock();

      m_pproject->add_screen_layer();

      m_pproject->select_added_layer();

   }

   refresh_main_screen();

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

   ::pointer < ::app_layer > playerRemoved;

   if (iSelected >= 0 && iSelected < layera.get_count())
   {

      playerRemoved = layera[iSelected];

      layera.erase_at(iSelected);

   }

   m_pproject->set_selected(std::min(iSelected, (long long) layera.get_count() - 1));

   lock.unlock();

   // A marker edited on the canvas goes with its layer: its editor closes at once, and what
   // was typed into it is committed nowhere.
   if (auto pboxes = dynamic_cast < ::boxes_layer * >(playerRemoved.get()))
   {

      pboxes->end_marker_edits();

   }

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

   // A marker edited on the canvas goes with its project: its editor closes before the project
   // goes, and what was typed into it is committed nowhere.
   if (m_pproject && m_pproject.get() != pproject)
   {

      for (auto & player : m_pproject->m_layera)
      {

         if (auto pboxes = dynamic_cast < ::boxes_layer * >(player.get()))
         {

            pboxes->end_marker_edits();

         }

      }

   }

   synchronous_lock lock(m_pmutexFrame);

   lock.lock();

   m_pproject = pproject;

   m_iProjectSerial++;

}


void Global::show_opened_project(::project * pproject)
{

   // A frame takes what it paints and lays out holding the same lock: the frame begun as the
   // dialog closed then paints the new rows it lays out, instead of leaving them to the next.
   ::user::interaction_lock lock(m_pmainscreen ? m_pmainscreen->m_phost.get() : nullptr);

   set_project(pproject);

   reload_project_views();

   // The canvas changes where the last design lay and where this one will.
   if (m_pmainscreen && m_pmainscreen->m_pmainimpact)
   {

      m_pmainscreen->m_pmainimpact->set_need_layout();

   }

   redraw_design({});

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

   return open_project_from(scopedstrText, {});

}


// The raster size read is used when both sides are above 0; a side below 0 is told with the
// size the project keeps instead.
::string Global::use_raster_size(::project * pproject, const ::size_i32 & size)
{

   if (size.cx > 0 && size.cy > 0)
   {

      pproject->m_iWidth = size.cx;

      pproject->m_iHeight = size.cy;

      return {};

   }

   if (size.cx >= 0 && size.cy >= 0)
   {

      return {};

   }

   ::string str;

   str.format("The raster size %d x %d cannot be used; the project keeps %d x %d.", size.cx, size.cy, pproject->m_iWidth, pproject->m_iHeight);

   return str;

}


namespace
{


   // How the messages name the project: by its file, when it comes from one.
   ::string project_place(const ::file::path & path)
   {

      return path.is_empty() ? ::string("The project") : "The project file \"" + ::string(path) + "\"";

   }


} // namespace


void Global::refuse_project(const ::file::path & path, const ::scoped_string & scopedstrReason)
{

   auto strMessage = project_place(path) + " cannot be opened: " + ::string(scopedstrReason) + ". The open project is unchanged.";

   trace_warning_format("%s", strMessage.c_str());

   show_error(strMessage);

}


::string_array Global::read_stop_messages(::project * pproject, const ::file::path & path, long long iCount, long long iRead)
{

   ::string_array straMessage;

   if (!pproject->m_strReadStop.is_empty())
   {

      straMessage.add(project_place(path) + ": " + pproject->m_strReadStop + ".");

   }

   if (iRead < iCount)
   {

      straMessage.add(::formatf("Only %lld of the %lld layers of the project could be read.", iRead, iCount));

   }

   // Not at 0, 0: the new design's place, docked to the raster's bottom-right corner.
   if (!pproject->m_bReadLabels)
   {

      pproject->m_rectLabel = { pproject->m_iWidth, pproject->m_iHeight, 0, 0 };

      straMessage.add("The raster label was not read and takes a new design's settings.");

   }

   return straMessage;

}


bool Global::open_project_from(const ::scoped_string & scopedstrText, const ::file::path & path)
{

   auto iCount = layers_header_count(scopedstrText, PROJECT_HEADER_PATTERN);

   // The design on screen is not given up for a text that is no project.
   if (iCount < 0)
   {

      refuse_project(path, project_header_refusal(scopedstrText));

      return false;

   }

   auto pproject = ::pointer < ::project >::adopt(new ::project(this));

   ::size_i32 size{ 0, 0 };

   auto layera = create_layers_from_string(pproject, size, scopedstrText, PROJECT_HEADER_PATTERN);

   // Nor for a project of which not one of its layers could be read.
   if (iCount > 0 && layera.is_empty())
   {

      auto strReason = ::formatf("none of its %lld layers could be read", iCount);

      if (!pproject->m_strReadStop.is_empty())
      {

         strReason = pproject->m_strReadStop + ", so " + strReason;

      }

      refuse_project(path, strReason);

      return false;

   }

   auto strRasterFinding = use_raster_size(pproject, size);

   auto straStop = read_stop_messages(pproject, path, iCount, layera.get_count());

   for (auto & player : layera)
   {

      pproject->m_layera.add(player);

   }

   pproject->set_selected(layera.is_empty() ? -1 : 0);

   show_opened_project(pproject);

   ::string_array straMessage;

   if (!strRasterFinding.is_empty())
   {

      straMessage.add(strRasterFinding);

   }

   straMessage.append(straStop);

   // What the read left out or changed within the layers it read, in the same message.
   straMessage.append(pproject->m_straReadFindings);

   auto strMessage = findings_message(straMessage);

   if (strMessage.is_empty())
   {

      return true;

   }

   // Layers lost are an error; values changed on reading are a notice.
   if (layera.get_count() < iCount)
   {

      show_error(strMessage);

   }
   else
   {

      show_notice(strMessage);

   }

   return true;

}


::string Global::read_project_file(const ::file::path & path, ::string & strText)
{

   auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

   if (!pfilecontext)
   {

      return "there is no file access";

   }

   auto pfile = pfilecontext->open_file(::payload(path), ::file::e_open_no_exception | ::file::e_open_binary | ::file::e_open_share_deny_none | ::file::e_open_read);

   if (!pfile || pfile->m_estatus.as_i64() < 0)
   {

      return pfilecontext->is_file(path) ? "the file cannot be read" : "the file does not exist";

   }

   ::memory memory;

   try
   {

      memory = pfile->read_all_memory();

   }
   catch (const ::exception &)
   {

      return "the file cannot be read";

   }

   if (memory.size() == 0)
   {

      return "the file is empty";

   }

   strText = ::string((const char *) memory.data(), (long long) memory.size());

   return {};

}


bool Global::open_project_file(const ::file::path & path)
{

   if (path.is_empty())
   {

      return false;

   }

   ::string strText;

   auto strReason = read_project_file(path, strText);

   if (!strReason.is_empty())
   {

      refuse_project(path, strReason);

      return false;

   }

   return open_project_from(strText, path);

}
