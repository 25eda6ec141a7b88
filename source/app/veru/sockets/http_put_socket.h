#pragma once


#include "veru/sockets/http_client_socket.h"


namespace sockets
{


   // Uploads one file with a PUT: the file object when given, else the file at file_path,
   // streamed through one 32 KiB buffer.
   class http_put_socket :
      virtual public ::sockets::http_client_socket
   {
   public:


      static constexpr ::memsize upload_buffer_size = 32768;


      ::string file_path;
      ::pointer < ::file::file > file;


      http_put_socket();
      ~http_put_socket() override;


      virtual void set_put_url(const ::url::parsed_url & url);

      bool send_request() override;


   protected:


      ::pointer < ::file::file > open_file_path();
      // Bytes sent; with bReport each piece is traced and reported to the progress function.
      long long send_file(::file::file * pfile, bool bReport);


   };


} // namespace sockets
