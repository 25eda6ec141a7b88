#include "veru/write_text/write_text.h"

#include "veru/factory/construct.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/handler/topic.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/internal_font.h"

#include <cmath>


namespace write_text
{


   namespace
   {


      short weight_class(int iWeight)
      {

         struct weight_class_t { int m_iUpTo; short m_iClass; };

         static const weight_class_t s_classa[] =
         {
            { 0, 0 }, { 150, 100 }, { 250, 200 }, { 325, 300 }, { 375, 350 }, { 450, 400 },
            { 550, 500 }, { 650, 600 }, { 750, 700 }, { 850, 800 }, { 925, 900 },
         };

         for (auto & c : s_classa)
         {

            if (iWeight <= c.m_iUpTo)
            {

               return c.m_iClass;

            }

         }

         return 950;

      }


   } // namespace


   write_text::write_text() = default;


   write_text::~write_text() = default;


   ::write_text::font_weight_pair write_text::weight_pair(int iWeight)
   {

      const int iLimited = iWeight > 32767 ? 32767 : (iWeight < -1 ? -1 : iWeight);

      return { weight_class(iWeight), (short) iLimited };

   }


   ::write_text::fonts * write_text::get_fonts()
   {

      bool bCreated = false;

      {

         std::lock_guard lock(m_mutexWriteText);

         if (!m_pfonts)
         {

            ::factory::__øconstruct(this, factory_map(), m_pfonts);

            m_pfonts->m_pmanagerSystem = m_pmanagerSystem;

            bCreated = true;

         }

      }

      if (bCreated)
      {

         if (m_pmanagerSystem)
         {

            m_pmanagerSystem->signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_enumeration));

         }
         else
         {

            on_font_enumeration(nullptr);

         }

      }

      return m_pfonts.get();

   }


   void write_text::on_font_enumeration(::topic *)
   {

      get_fonts()->enumerate_fonts("system");

   }


   void write_text::set_system_manager(::manager * pmanager)
   {

      m_pmanagerSystem = pmanager;

      if (pmanager)
      {

         pmanager->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_enumeration))->add_subscriber(this);

      }

   }


   void write_text::handle_topic(::topic * ptopic, ::handler_context *)
   {

      if (ptopic && ptopic->m_atom.m_etype == ::write_text::e_atom_font_id && ptopic->m_atom.m_iId == ::write_text::id_font_enumeration)
      {

         on_font_enumeration(ptopic);

      }

   }


   ::pointer < ::write_text::font > & write_text::new_font(::pointer < ::write_text::font > & pfont)
   {

      ::factory::__øconstruct(this, factory_map(), pfont);

      return pfont;

   }


   ::pointer < ::write_text::font > & write_text::create_font(::pointer < ::write_text::font > & pfont, ::write_text::font_family * pfamily, double dSize, int iWeight)
   {

      new_font(pfont);

      const auto weightpair = weight_pair(iWeight);

      pfont->m_pfontfamily = pfamily;

      pfont->m_dFontSize = dSize;

      pfont->m_iFontWeight = weightpair.m_iClass;

      pfont->m_iFontWeight2 = weightpair.m_iWeight;

      pfont->m_bItalic = false;

      pfont->m_bUnderline = false;

      pfont->m_bStrikeout = false;

      pfont->m_dFontWidth = 1.0;

      pfont->set_modified();

      return pfont;

   }


   ::memory write_text::read_file_memory(const ::scoped_string & scopedstrPath)
   {

      auto psystem = ::platform::current_system();

      // The context's file access resolves the program's own resources (matter://), which
      // the bare file system does not.
      ::platform::application * papplication = m_pcontext;

      if (!papplication && psystem)
      {

         papplication = psystem->m_papplication.get();

      }

      if (auto pfilecontext = papplication ? papplication->get_file_context() : nullptr)
      {

         ::memory memory;

         pfilecontext->safe_get_memory(::payload(::file::path(scopedstrPath)), memory);

         return memory;

      }

      if (!psystem || !psystem->m_pfilesystem)
      {

         return {};

      }

      return psystem->m_pfilesystem->safe_as_memory(::file::path(scopedstrPath), -1, true);

   }


   ::pointer < ::memory > & write_text::get_file_memory(::pointer < ::memory > & pmemory, const ::scoped_string & scopedstrPath)
   {

      std::lock_guard lock(m_mutexWriteText);

      ::string strPath(scopedstrPath);

      auto & pmemoryStored = m_mapFileMemory[strPath];

      if (!pmemoryStored)
      {

         pmemoryStored = ::pointer < ::memory >::adopt(new ::memory(read_file_memory(strPath)));

      }

      pmemory = pmemoryStored;

      return pmemory;

   }


   ::write_text::font_key & write_text::get_font_key(::write_text::font_key & key, const char * pszFamily, float fSize)
   {

      key.m_strName = pszFamily ? ::string(pszFamily) : ::string();

      key.m_iSize = (int) std::ceil(fSize * 1000.f);

      return key;

   }


   ::string & write_text::map_font_name(::string & strMapped, const ::scoped_string & scopedstrName)
   {

      strMapped = scopedstrName;

      return strMapped;

   }


   void write_text::lock_text()
   {

      m_mutexWriteText.lock();

   }


   void write_text::unlock_text()
   {

      m_mutexWriteText.unlock();

   }


   ::string write_text::text_hook(const ::string & str)
   {

      return str;

   }


   ::write_text::internal_font * write_text::get_internal_font(const ::scoped_string & scopedstrPath)
   {

      std::lock_guard lock(m_mutexWriteText);

      ::string strPath(scopedstrPath);

      auto & pinternalfont = m_mapInternalFont[strPath];

      if (pinternalfont)
      {

         return pinternalfont.get();

      }

      ::factory::__øconstruct(this, factory_map(), pinternalfont);

      ::pointer < ::memory > pmemory;

      get_file_memory(pmemory, strPath);

      if (pmemory && pmemory->size() > 0)
      {

         pinternalfont->load_from_memory(*pmemory);

         pinternalfont->m_charactermap.load(pmemory->data(), (long long) pmemory->size());

      }

      return pinternalfont.get();

   }


   void write_text::department_operation_11()
   {

      if (!m_pfonts)
      {

         return;

      }

      try
      {

         m_pfonts->finalize();

      }
      catch (...)
      {

      }

   }


   long long write_text::finalize()
   {

      m_pfonts.release();

      return ::veru::department::finalize();

   }


} // namespace write_text
