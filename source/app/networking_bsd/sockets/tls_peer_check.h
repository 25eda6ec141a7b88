#pragma once


#include "veru/string/string.h"


namespace sockets_bsd
{


   // Everything that decides whether a TLS connection accepts its server: a kept connection
   // may serve a later request only when that request would have checked the server the very
   // same way. A plain connection carries none of it.
   struct tls_peer_check
   {

      bool m_bTls = false;
      // The name sent to the server, by which it chooses its certificate.
      ::string m_strServerName;
      // The shared client context, whose store the chain is checked against.
      ::string m_strClientContextName;
      // Roots trusted beside the system's.
      ::string m_strAuthorityFile;
      bool m_bNameCheck = false;
      // The name the certificate must carry while the name check is on.
      ::string m_strCertificateHost;


      bool operator == (const tls_peer_check & peercheck) const
      {

         return m_bTls == peercheck.m_bTls
            && m_strServerName == peercheck.m_strServerName
            && m_strClientContextName == peercheck.m_strClientContextName
            && m_strAuthorityFile == peercheck.m_strAuthorityFile
            && m_bNameCheck == peercheck.m_bNameCheck
            && m_strCertificateHost == peercheck.m_strCertificateHost;

      }


   };


} // namespace sockets_bsd
