#include "veru/write_text/fonts.h"

#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/platform.h"
#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_topic.h"


namespace write_text
{


   namespace
   {


      // A factory that a statically linked component registered for the source; never a
      // library loaded by a name built from the caller's text.
      ::factory::factory * registered_font_enumeration_factory(const ::string & strSource)
      {

         if (!::process_platform || !::write_text::fonts::is_valid_source_name(strSource))
         {

            return nullptr;

         }

         ::critical_section_lock lock(&::process_platform->m_pcriticalsectionFactory);

         ::platform::platform::factory_map_by_name mapfactory;

         if (!::process_platform->m_mapfactoryComponent.lookup("font_enumeration", mapfactory))
         {

            return nullptr;

         }

         ::pointer < ::factory::factory > pfactory;

         if (!mapfactory.lookup(strSource, pfactory))
         {

            return nullptr;

         }

         return pfactory.get();

      }


   } // namespace


   fonts::fonts() = default;


   fonts::~fonts() = default;


   ::string fonts::normalized_source_name(const ::scoped_string & scopedstrSource)
   {

      ::string str(scopedstrSource);

      str.make_lower();

      auto p = str.begin();

      long long iStart = 0;

      long long iEnd = str.length();

      auto is_blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };

      while (iStart < iEnd && is_blank(p[iStart]))
      {

         iStart++;

      }

      while (iEnd > iStart && is_blank(p[iEnd - 1]))
      {

         iEnd--;

      }

      ::string strTrimmed(p + iStart, iEnd - iStart);

      strTrimmed.replace("-", "_");

      if (strTrimmed.is_empty())
      {

         return "system";

      }

      return strTrimmed;

   }


   bool fonts::is_valid_source_name(const ::scoped_string & scopedstrSource)
   {

      if (scopedstrSource.is_empty())
      {

         return false;

      }

      for (auto ch : scopedstrSource)
      {

         if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-'))
         {

            return false;

         }

      }

      return true;

   }


   ::pointer < ::write_text::font_enumeration > fonts::create_font_enumeration(const ::string & strNormalized)
   {

      ::pointer < ::write_text::font_enumeration > penumeration;

      ::factory::factory * pfactory = nullptr;

      if (strNormalized != "system")
      {

         pfactory = registered_font_enumeration_factory(strNormalized);

      }

      ::factory::__øconstruct(this, pfactory ? pfactory : factory_map(), penumeration);

      penumeration->m_pfonts = this;

      penumeration->m_pmanagerSystem = m_pmanagerSystem;

      // A font change reported to the system updates the enumeration; its own guard keeps
      // the id it passes on from coming back to it.
      if (m_pmanagerSystem)
      {

         m_pmanagerSystem->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed))->add_subscriber(penumeration);

      }

      return penumeration;

   }


   void fonts::enumerate_fonts(const ::scoped_string & scopedstrSource)
   {

      std::lock_guard lock(m_mutexFonts);

      // Stored under the normalised name, the key get_font_enumeration looks up: a raw
      // key gave duplicate enumerations and repeated scans of the system's fonts.
      auto strSource = normalized_source_name(scopedstrSource);

      auto penumeration = create_font_enumeration(strSource);

      auto & penumerationStored = m_mapFontEnumeration[strSource];

      if (!penumerationStored)
      {

         penumerationStored = penumeration;

      }

      ::pointer < ::write_text::fonts > pfonts(this);

      auto procedure = [penumeration, strSource, pfonts]()
      {

         penumeration->enumerate();

         std::lock_guard lock(pfonts->m_mutexFonts);

         pfonts->m_mapFontEnumeration[strSource] = penumeration;

      };

      ::pointer < ::task > ptask;

      branch(::procedure_of(procedure), ptask);

   }


   ::pointer < ::write_text::font_enumeration > fonts::get_font_enumeration(const ::scoped_string & scopedstrSource)
   {

      std::lock_guard lock(m_mutexFonts);

      auto strSource = normalized_source_name(scopedstrSource);

      ::pointer < ::write_text::font_enumeration > penumeration;

      if (!m_mapFontEnumeration.lookup(strSource, penumeration) || !penumeration)
      {

         enumerate_fonts(strSource);

      }

      return m_mapFontEnumeration[strSource];

   }


   ::string fonts::default_font_name()
   {

      return "sans-serif";

   }


   ::string & fonts::get_default_font_name(::string & str)
   {

      str = default_font_name();

      return str;

   }


   double fonts::font_name_match_score(const ::scoped_string & scopedstrFamily, const ::scoped_string & scopedstrRequested)
   {

      if (scopedstrFamily.is_empty() || scopedstrRequested.is_empty())
      {

         return 0.0;

      }

      return ::write_text::font_enumeration::name_equals_ci(scopedstrFamily, scopedstrRequested) ? 1.0 : 0.0;

   }


   double fonts::get_font_name_match_score(const ::scoped_string & scopedstrFamily, const ::scoped_string & scopedstrRequested)
   {

      return font_name_match_score(scopedstrFamily, scopedstrRequested);

   }


} // namespace write_text
