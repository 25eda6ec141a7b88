#include <winsock2.h>

#include "networking_bsd/networking/networking.h"

#include "networking_bsd/networking/cert.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/object/synchronous_lock.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/string/string.h"


namespace networking_bsd
{


   namespace
   {


      // ASCII letters compared without regard to case.
      bool same_ascii_ci(const char * p, const char * pszLower, long long iLength)
      {

         for (long long i = 0; i < iLength; i++)
         {

            char ch = p[i] >= 'A' && p[i] <= 'Z' ? (char) (p[i] - 'A' + 'a') : p[i];

            if (ch != pszLower[i])
            {

               return false;

            }

         }

         return true;

      }


      bool ends_with_cat_extension(const ::string & str)
      {

         return str.length() >= 4 && same_ascii_ci(str.c_str() + str.length() - 4, ".cat", 4);

      }


   } // namespace


   ::pointer < ::networking_bsd::cert > networking::get_cert(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrPassPhrase)
   {

      ::synchronous_lock synchronouslock(m_pmutexCert);

      synchronouslock.lock();

      ::string strName(scopedstrName);

      auto & pcert = m_mapCert[strName];

      if (pcert)
      {

         return pcert;

      }

      pcert = ::pointer < ::networking_bsd::cert >::adopt(new ::networking_bsd::cert());

      pcert->initialize(this);

      pcert->load(cert_bundle_text(strName), scopedstrPassPhrase);

      return pcert;

   }


   ::string networking::cert_bundle_text(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      if (!ends_with_cat_extension(strName))
      {

         if (strName.length() >= 6 && same_ascii_ci(strName.c_str(), "cat://", 6))
         {

            return ::string(strName.c_str() + 6, strName.length() - 6);

         }

         return strName;

      }

      if (!m_pcontext)
      {

         return {};

      }

      // A bundle that cannot be read loads as an entry without key and certificate.
      try
      {

         return m_pcontext->get_file_context()->as_string(::file::path(strName));

      }
      catch (const ::exception &)
      {

         return {};

      }

   }


} // namespace networking_bsd
