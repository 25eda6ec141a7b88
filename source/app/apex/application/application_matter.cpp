#include "apex/application/application.h"

#include "apex/system/system.h"
#include "veru/file/directory_system.h"
#include "veru/international/locale_schema.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string/text_functions.h"


namespace apex
{


   namespace
   {


      constexpr const char * MATTER_INSTALLER_SERVICE = "installer";

      // The apex system's settings: the installer service's endpoints and the key that signs
      // the matter it serves.
      constexpr const char * MATTER_BASIS_ENDPOINT_SETTING = "installer_basis_endpoint";
      constexpr const char * MATTER_STAGE_ENDPOINT_SETTING = "installer_stage_endpoint";
      constexpr const char * MATTER_PUBLIC_KEY_SETTING = "matter_update_public_key";


      ::string apex_system_setting(const char * pszName)
      {

         auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

         return psystem ? psystem->read_text_setting(pszName) : ::string();

      }


   } // namespace


   ::string application::matter_archive_name(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      return ::string(scopedstrRoot) + "/_matter/" + ::string(scopedstrRelative) + "/" + ::string(scopedstrLocale) + "/" + ::string(scopedstrStyle) + ".zip";

   }


   ::file::path application::matter_local_folder(const ::scoped_string & scopedstrArchiveName)
   {

      ::string strName(scopedstrArchiveName);

      if (::case_insensitive_ends(strName, ".zip"))
      {

         strName = ::string(strName.c_str(), strName.length() - 4);

      }

      return get_directory_system()->matter_folder() / strName;

   }


   bool application::matter_service_is_basis()
   {

      return false;

   }


   ::string application::matter_service_address(const ::scoped_string & scopedstrArchiveName)
   {

      bool bBasis = matter_service_is_basis();

      auto strEndpoint = apex_system_setting(bBasis ? MATTER_BASIS_ENDPOINT_SETTING : MATTER_STAGE_ENDPOINT_SETTING);

      // The name is encoded: an "&" in it must not add arguments to the query.
      return strEndpoint + "/api/" + MATTER_INSTALLER_SERVICE + "/download?authnone&configuration=" + (bBasis ? "basis" : "stage") + "&stage=" + ::url::encode(scopedstrArchiveName);

   }


   bool application::update_appmatter(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      ::string strRoot(scopedstrRoot), strRelative(scopedstrRelative), strLocale(scopedstrLocale), strStyle(scopedstrStyle);

      trace_information_format("update_appmatter(root=%s, relative=%s, locale=%s, style=%s)", strRoot.c_str(), strRelative.c_str(), strLocale.c_str(), strStyle.c_str());

      // Downloaded matter holds dialogs and certificates: it is taken only when signed by the
      // configured key, and this program has no verification of signed matter yet.
      if (apex_system_setting(MATTER_PUBLIC_KEY_SETTING).is_empty())
      {

         trace_information_format("update_appmatter refused: no public key is configured to verify downloaded matter (setting \"%s\"); nothing was downloaded or written.", MATTER_PUBLIC_KEY_SETTING);

         return false;

      }

      trace_information_format("update_appmatter refused: this program cannot verify signed matter yet; nothing was downloaded or written.");

      return false;

   }


   void application::update_appmatter_all_locales(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative)
   {

      ::text::international::locale_schema localeschema;

      fill_locale_schema_from_properties(localeschema);

      ::string strRoot(scopedstrRoot), strRelative(scopedstrRelative);

      bool bSkipPlainStd = strRoot == "app" && (strRelative == "main" || strRelative == MATTER_SESSION_FOLDER);

      for (::collection::index i = 0; i < localeschema.m_straLocale.size() && i < localeschema.m_straSchema.size(); i++)
      {

         auto & strLocale = localeschema.m_straLocale[i];

         auto & strSchema = localeschema.m_straSchema[i];

         if (bSkipPlainStd && strLocale == "std" && strSchema == "std")
         {

            continue;

         }

         update_appmatter(strRoot, strRelative, strLocale, strSchema);

      }

   }


   void application::set_busy(int iChange)
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->m_pnode.m_p : nullptr;

      bool bBusy = false;

      if (iChange < 0)
      {

         m_iBusy = 0;

      }
      else if (iChange > 0)
      {

         m_iBusy = (m_iBusy < 0 ? 0 : m_iBusy) + 1;

         bBusy = true;

      }
      else
      {

         if (m_iBusy > 0)
         {

            m_iBusy--;

         }

         bBusy = m_iBusy > 0;

         if (!bBusy)
         {

            m_iBusy = 0;

         }

      }

      if (pnode)
      {

         pnode->show_wait_cursor(bBusy);

      }

   }


} // namespace apex
