#include "veru/sockets/multipart.h"

#include "veru/file/file.h"


namespace sockets
{


   multipart::multipart() = default;


   multipart::~multipart() = default;


   void multipart::add_part(const ::scoped_string & scopedstrName, ::file::file * pfile, long long iSize, const ::scoped_string & scopedstrContentType)
   {

      ::sockets::multipart_part part;

      part.m_strName = scopedstrName;

      part.m_pfile = pfile;

      part.m_iSize = iSize;

      part.m_strContentType = scopedstrContentType;

      m_parta.add(part);

   }


} // namespace sockets
