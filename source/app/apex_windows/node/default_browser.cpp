#include "apex_windows/node/node.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <string>


namespace apex_windows
{


   namespace
   {


      constexpr const char * HTML_USER_CHOICE_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice";

      // The maker's own browser application, known by the end of its ProgId.
      constexpr const char * MAKER_BROWSER = "vestrel";


      std::string lower_ascii(std::string str)
      {

         for (auto & ch : str)
         {

            ch = (char) (ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);

         }

         return str;

      }


      bool begins_without_case(const std::string & str, const std::string & strPrefix)
      {

         return lower_ascii(str.substr(0, strPrefix.size())) == lower_ascii(strPrefix);

      }


   } // namespace


   ::string browser_identifier(const ::scoped_string & scopedstrProgId, const ::scoped_string & scopedstrHash)
   {

      std::string strProgId(::string(scopedstrProgId).c_str());

      if (strProgId.rfind("App", 0) == 0 && !scopedstrHash.is_empty())
      {

         return "edge";

      }

      struct rule_t { const char * m_pszPrefix; const char * m_pszIdentifier; };

      const rule_t rules[] =
      {
         { "IE.", "ie" },
         { "ChromeHTML", "chrome" },
         { "FirefoxHTML", "firefox" },
         { "Opera", "opera" },
         { "VivaldiHTM.", "vivaldi" },
      };

      for (auto & rule : rules)
      {

         if (begins_without_case(strProgId, rule.m_pszPrefix))
         {

            return rule.m_pszIdentifier;

         }

      }

      // Only the maker's own browser is named so; any other ProgId names no known browser.
      std::string strMaker(MAKER_BROWSER);

      auto strLower = lower_ascii(strProgId);

      if (strLower.size() >= strMaker.size() && strLower.compare(strLower.size() - strMaker.size(), strMaker.size(), strMaker) == 0)
      {

         return MAKER_BROWSER;

      }

      return {};

   }


   void node::get_default_browser(::string & strIdentifier, ::file::path & pathProgram, ::string & strParameters)
   {

      ::string strHash;

      ::string strProgId;

      {

         ::veru_windows::registry::key keyChoice(HKEY_CURRENT_USER, HTML_USER_CHOICE_KEY, false);

         if (keyChoice.m_hkey)
         {

            keyChoice.get_string("Hash", strHash);

            keyChoice.get_string("ProgId", strProgId);

         }

      }

      strIdentifier = browser_identifier(strProgId, strHash);

      ::string strCommandRead;

      if (!strProgId.is_empty())
      {

         ::veru_windows::registry::key keyCommand(HKEY_CLASSES_ROOT, strProgId + "\\shell\\open\\command", false);

         if (keyCommand.m_hkey)
         {

            keyCommand.get_string("", strCommandRead);

         }

      }

      std::string strCommand(strCommandRead.c_str());

      if (strCommand.empty())
      {

         throw ::exception(::error_failed);

      }

      const bool bQuoted = strCommand[0] == '"';

      if (bQuoted)
      {

         strCommand.erase(0, 1);

      }

      auto strLower = lower_ascii(strCommand);

      auto iExe = strLower.find(".exe");

      // A quoted program ends at its closing quote: a ".exe" inside one of its folder names is no end.
      auto iClose = bQuoted ? strCommand.find('"') : std::string::npos;

      if (iClose != std::string::npos && iClose >= 4 && strLower.compare(iClose - 4, 4, ".exe") == 0)
      {

         iExe = iClose - 4;

      }

      if (iExe == std::string::npos || iExe == 0)
      {

         throw ::exception(::error_failed);

      }

      pathProgram = ::file::path(::string((strCommand.substr(0, iExe) + ".exe").c_str()));

      std::string strRest = iExe + 5 <= strCommand.size() ? strCommand.substr(iExe + 5) : std::string();

      // In a quoted command the fifth character is the closing quote: the blank after it
      // separates the program from its parameters and is not one of them.
      if (bQuoted && !strRest.empty() && (strRest[0] == '"' || (strRest[0] == ' ' && strCommand[iExe + 4] == '"')))
      {

         strRest.erase(0, 1);

      }

      strParameters = strRest.c_str();

   }


   ::string node::default_browser(::file::path & pathProgram, ::file::path &)
   {

      ::string strIdentifier;

      ::string strParameters;

      get_default_browser(strIdentifier, pathProgram, strParameters);

      return strIdentifier;

   }


} // namespace apex_windows
