#include "led_design/project/project.h"

#include "led_design/document/Global.h"
#include "led_design/format/layers_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"


project::project(::Global * pglobal) :
   m_pglobal(pglobal)
{

   if (pglobal)
   {

      m_pcontext = pglobal->m_pcontext;

   }

}


project::~project() = default;


::pointer < ::app_layer > project::create_layer(int iType)
{

   ::pointer < ::app_layer > player;

   if (iType == e_layer_type_screen)
   {

      player = ::pointer < ::boxes_layer >::initialize_new(this, new ::boxes_layer());

   }
   else if (iType == e_layer_type_picture)
   {

      player = ::pointer < ::image_layer >::initialize_new(this, new ::image_layer());

   }
   else
   {

      return {};

   }

   player->m_pglobal = m_pglobal;

   player->m_pproject = this;

   return player;

}


::pointer < ::boxes_layer > project::add_screen_layer()
{

   ::pointer < ::boxes_layer > pscreen = create_layer(e_layer_type_screen);

   if (!pscreen)
   {

      return {};

   }

   pscreen->set_default_colors();

   pscreen->set_defaults();

   m_layera.insert_at(0, pscreen);

   return pscreen;

}


::pointer < ::image_layer > project::add_image_layer()
{

   ::pointer < ::image_layer > ppicture = create_layer(e_layer_type_picture);

   m_layera.insert_at(0, ppicture);

   return ppicture;

}


::pointer < ::app_layer > project::get_layer(long long iIndex)
{

   if (iIndex < 0 || iIndex >= m_layera.get_count())
   {

      return {};

   }

   return m_layera[iIndex];

}


::pointer < ::app_layer > project::get_selected_layer()
{

   return get_layer(m_iSelected.load());

}


::pointer < ::boxes_layer > project::get_selected_screen_layer()
{

   return get_selected_layer();

}


bool project::set_selected(long long iIndex)
{

   if (iIndex < -1)
   {

      iIndex = -1;

   }

   if (iIndex >= m_layera.get_count())
   {

      return false;

   }

   m_iSelected.exchange(iIndex);

   return true;

}


void project::select_added_layer()
{

   if (m_iSelected.load() < 0 && m_layera.has_element())
   {

      m_iSelected.exchange(0);

   }

}


::pointer < ::image_layer > project::get_logo_layer()
{

   for (auto & player : m_layera)
   {

      if (player && player->m_bLogo)
      {

         return player;

      }

   }

   ::pointer < ::image_layer > plogo = create_layer(e_layer_type_picture);

   plogo->m_bLogo = true;

   m_layera.add(plogo.m_p);

   return plogo;

}


void project::reset_new()
{

   m_iWidth = 1920;

   m_iHeight = 1080;

   if (m_pglobal)
   {

      m_pglobal->redraw_views();

   }

   m_rectLabel = { 1920, 1080, 0, 0 };

   add_screen_layer();

   // Without a data folder there is no stored logo (never one in the working directory).
   if (!m_pglobal || !m_pcontext || m_pglobal->get_data_folder().is_empty())
   {

      return;

   }

   auto memory = m_pcontext->get_file_context()->read_whole_file(m_pglobal->get_data_folder() / "logo.data");

   // No logo stored yet: there is no text to read.
   if (memory.size() == 0)
   {

      return;

   }

   ::string strText((const char *) memory.data(), (long long) memory.size());

   ::size_i32 size;

   auto layera = create_layers_from_string(this, size, strText, PROJECT_HEADER_PATTERN);

   // Only a picture can be the logo: a screen marked as one would leave the logo command
   // without a logo layer to fill.
   ::pointer < ::image_layer > plogo = layera.is_empty() ? nullptr : layera[0];

   if (!plogo)
   {

      return;

   }

   plogo->m_bLogo = true;

   m_layera.add(plogo.m_p);

}


void project::get_raster_label_lines(::string_array & stra)
{

   auto iCount = m_straLabel.get_count() < 4 ? m_straLabel.get_count() : 4;

   for (::collection::index i = 0; i < iCount; i++)
   {

      ::string strLine(m_straLabel[i]);

      strLine.trim();

      if (!strLine.is_empty())
      {

         stra.add(strLine);

      }

   }

   ::string strSize;

   strSize.format("%dx%d", output_width(), output_height());

   stra.add(strSize);

}
