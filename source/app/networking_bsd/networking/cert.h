#pragma once


#include "veru/object/particle.h"


struct x509_st;
struct evp_pkey_st;
struct stack_st_X509;


namespace networking_bsd
{


   // One certificate bundle loaded: the server's key, its certificate and the chain in file
   // order. A member the bundle lacked stays null; the chain is null also without key or certificate.
   class cert :
      virtual public ::particle
   {
   public:


      ::x509_st * m_pcertificate = nullptr;
      ::evp_pkey_st * m_pkey = nullptr;
      ::stack_st_X509 * m_pchain = nullptr;


      cert();
      ~cert() override;


      // The first key the reader accepts (an encrypted one with the pass phrase), the first
      // certificate, and every later certificate as the chain.
      void load(const ::scoped_string & scopedstrBundle, const ::scoped_string & scopedstrPassPhrase);


   };


} // namespace networking_bsd
