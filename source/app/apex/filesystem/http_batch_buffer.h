#pragma once


#include "veru/file/file.h"


namespace sockets
{


   // A remote document as a file: the whole content comes on open for reading and goes on every
   // flush and close for writing. Nothing is sent on destruction: a written file never flushed
   // or closed is not stored.
   class http_batch_buffer :
      public ::file::file
   {
   public:


      http_batch_buffer();
      ~http_batch_buffer() override;


      // The whole remote content of m_path into the read side.
      virtual void fetch_content() = 0;
      // Everything written so far to the remote side, for m_path.
      virtual void store_content() = 0;


      void open(const ::file::path & path, unsigned long long eopen) override;
      long long flush() override;
      long long close() override;


   };


} // namespace sockets
