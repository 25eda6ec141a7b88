namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void regular_expression_pcre2_factory(::factory::factory * pfactory)
{
}
