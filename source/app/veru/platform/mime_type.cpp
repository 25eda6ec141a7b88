#include "veru/platform/mime_type.h"

#include "veru/string/string.h"


namespace
{


   struct extension_mime_type_row
   {

      const char * m_pszExtension;
      const char * m_pszMimeType;

   };


   // Tested in this order. The "iso" and "raw" texts are kept as peers know them.
   constexpr extension_mime_type_row g_extensionmimetyperowa[] =
   {
      { "iso", "application/octetstream" },
      { "mp3", "audio/mpeg" },
      { "exe", "application/x-msdownload" },
      { "qvz", "application/x-qvz" },
      { "mid", "audio/midi" },
      { "js", "text/javascript" },
      { "css", "text/css" },
      { "xpi", "application/x-xpinstall" },
      { "ttf", "font/ttf" },
      { "ogv", "video/ogg" },
      { "mp4", "video/mp4" },
      { "webm", "video/webm" },
      { "zip", "application/x-zip-compressed" },
      { "crx", "application/x-chrome-extension" },
      { "swf", "application/x-shockwave-flash" },
      { "cab", "application/vnd.ms-cab-compressed" },
      { "jar", "application/x-jar" },
      { "jpg", "image/jpeg" },
      { "png", "image/png" },
      { "gif", "image/gif" },
      { "svg", "image/svg+xml" },
      { "otf", "application/x-font-opentype" },
      { "woff", "application/x-font-woff" },
      { "eot", "application/vnd.ms-fontobject" },
      { "md5", "text/plain" },
      { "html", "text/html" },
      { "htm", "text/html" },
      { "rdf", "application/rdf+xml" },
      { "raw", "application/x-cd-image;application/x-raw-disk-image;" },
   };


} // namespace


::string extension_mime_type(const ::scoped_string & scopedstrExtension)
{

   for (auto & row : g_extensionmimetyperowa)
   {

      if (::string::equals_c_string(scopedstrExtension, row.m_pszExtension))
      {

         return row.m_pszMimeType;

      }

   }

   return {};

}
