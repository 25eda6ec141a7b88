#pragma once


#include "veru/function/function.h"


class particle;
class sequence;


// A pending call: binds a procedure to a target and a call kind. The call is
// made when the record ends, so that posting is one statement at the caller.
class procedure_call :
   public ::function < void() >
{
public:


   ::pointer < ::sequence > m_psequence;
   ::particle * m_pparticleTarget = nullptr;
   int m_ekind = 2;


   // The target is its own procedure; a plain post.
   explicit procedure_call(::particle * pparticleTarget);
   procedure_call(::particle * pparticleTarget, int ekind, const ::function < void() > & procedure);
   procedure_call(const procedure_call &) = delete;
   ~procedure_call();

   procedure_call & operator = (const procedure_call &) = delete;


   void set_procedure(const ::function < void() > & procedure);


protected:


   void make_call() noexcept;


};
