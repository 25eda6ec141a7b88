#include "veru/function/procedure_array.h"

#include "veru/task/current_task.h"
#include "veru/task/task.h"


namespace
{


   // The array's own flag: finalizing keeps the block for reuse.
   constexpr unsigned long long e_flag_keep_storage = 0x8000000000000ull;


} // namespace


// A copy is a new object: its count starts at 1.
procedure_array::procedure_array(const procedure_array & procedurea) :
   ::subparticle(),
   ::particle(procedurea),
   base_procedure_array(procedurea)
{

}


procedure_array::~procedure_array() = default;


procedure_array & procedure_array::operator = (const procedure_array & procedurea)
{

   base_procedure_array::operator = (procedurea);

   return *this;

}


void procedure_array::on_after_procedure()
{

}


bool procedure_array::run()
{

   if (is_empty())
   {

      return false;

   }

   // The running task never runs itself again from inside its own pass.
   ::subparticle * psubparticleTask = nullptr;

   if (auto ptask = ::current_task())
   {

      psubparticleTask = ptask;

   }

   for (::collection::index i = 0; i < get_count(); i++)
   {

      auto procedure = element_at(i);

      if (psubparticleTask && procedure.get_callable() == psubparticleTask)
      {

         continue;

      }

      procedure();

      on_after_procedure();

   }

   return false;

}


long long procedure_array::finalize()
{

   set_flag(::e_flag_finalized);

   for (auto & procedure : *this)
   {

      procedure.m_pbase.release();

   }

   if (has_flag(e_flag_keep_storage))
   {

      set_size(0);

   }
   else
   {

      free_all();

   }

   return (long long) ::e_flag_finalized;

}
