#include "veru/http/context.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/file.h"
#include "veru/file/open_flags.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"


namespace http
{


   namespace
   {


      // Read-write, created, binary, its folders made first.
      constexpr unsigned int DOWNLOAD_OPEN_FLAGS = 0x19003;


      bool held_file(const ::property_set & set)
      {

         auto pproperty = set.find_property("file");

         return pproperty && dynamic_cast < ::file::file * >(pproperty->as_particle());

      }


   } // namespace


   // The platform's own file through the factory; a failed open throws.
   ::pointer < ::file::file > context::open_platform_file(const ::file::path & path, unsigned int eopen)
   {

      ::pointer < ::file::file > pfile;

      ::factory::__øconstruct(this, factory_map(), pfile);

      pfile->open(path, eopen);

      return pfile;

   }


   bool context::put_from_path(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set)
   {

      return put_from_file(url, open_platform_file(path, ::file::e_open_read | ::file::e_open_binary | ::file::e_open_share_deny_write), set);

   }


   bool context::put(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set)
   {

      prepare_options(url, set);

      return put_from_path(url, path, set);

   }


   bool context::download_into(const ::url::parsed_url & url, ::property_set & set)
   {

      if (!held_file(set))
      {

         return false;

      }

      ::pointer < ::sockets::http_client_socket > psocket;

      auto bResult = get(psocket, url, set);

      if (psocket)
      {

         psocket->finalize();

      }

      return bResult;

   }


   bool context::download(const ::url::parsed_url & url, const ::file::path & path, ::property_set & set)
   {

      ::pointer < ::file::file > pfile;

      try
      {

         pfile = open_platform_file(path, DOWNLOAD_OPEN_FLAGS);

      }
      catch (const ::exception &)
      {

         return false;

      }

      set.set_property("file", ::payload((::particle *) pfile.m_p));

      auto bResult = download_into(url, set);

      set.set_property("file", ::payload());

      pfile->close();

      return bResult;

   }


   bool context::download_to_file(const ::url::parsed_url & url, const ::file::path & pathTarget, ::property_set & set)
   {

      return download(url, pathTarget, set);

   }


} // namespace http
