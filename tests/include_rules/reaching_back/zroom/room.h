// A folder that nobody has given a rule.
