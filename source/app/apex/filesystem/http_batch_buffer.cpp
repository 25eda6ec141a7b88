#include "apex/filesystem/http_batch_buffer.h"

#include "veru/file/open_flags.h"


namespace sockets
{


   http_batch_buffer::http_batch_buffer() = default;


   http_batch_buffer::~http_batch_buffer() = default;


   void http_batch_buffer::open(const ::file::path & path, unsigned long long eopen)
   {

      if (&path != &m_path)
      {

         m_path = path;

      }

      m_eopen = (unsigned int) eopen;

      if (m_eopen & ::file::e_open_read)
      {

         fetch_content();

      }

   }


   long long http_batch_buffer::flush()
   {

      if (m_eopen & ::file::e_open_write)
      {

         store_content();

      }

      return 0;

   }


   long long http_batch_buffer::close()
   {

      return flush();

   }


} // namespace sockets
