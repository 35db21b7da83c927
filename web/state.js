// What was typed: one record, read from the address on opening and from the
// controls as they change, and written back to both here and nowhere else.
//
//   { money, years, rate, target, deposit: texts as typed,
//     perYear, timing, kind: the controls' choices,
//     kept: { 'per-year': text, timing: text, solve: text }  address values
//           no control offers, kept (and named) until their control changes,
//     raw: the address's input as given, run as it stands (fewer fields, or
//          line breaks, which no field holds) until anything is changed }
//
// A field being found shows its answer, but its typed text stays here, and
// comes back when another question is chosen; a field with nothing typed
// (or "?") keeps the answer it was given.

export const fieldNames = ['money', 'years', 'rate'];
export const kinds = ['amount', ...fieldNames, 'deposit'];
export const perYearChoices = ['1', '2', '4', '12', '52', '365'];
const timings = ['end', 'start'];

// The three fields of a standard input: up to the first comma, up to the
// second, and the rest.
export function piecesOf(input) {
  const first = input.indexOf(',');
  const second = first < 0 ? -1 : input.indexOf(',', first + 1);
  const cuts = [first < 0 ? input.length : first, second < 0 ? input.length : second, input.length];
  let start = 0;
  return cuts.map((cut) => {
    const piece = input.slice(start, cut);
    start = Math.min(cut + 1, input.length);
    return piece;
  });
}

export function fromAddress(search) {
  const address = new URLSearchParams(search);
  const raw = address.get('input') ?? '1000,3,0.05';
  const [money, years, rate] = piecesOf(raw);
  const state = { money, years, rate, target: address.get('target') ?? '', deposit: address.get('deposit') ?? '',
    perYear: '1', timing: 'end', kind: 'amount', kept: {}, raw };
  const choose = (name, key, allowed) => {
    const text = address.get(name);
    if (text === null) return;
    if (allowed.includes(text)) state[key] = text;
    else state.kept[name] = text;
  };
  choose('per-year', 'perYear', perYearChoices);
  choose('timing', 'timing', timings);
  choose('solve', 'kind', kinds);
  return state;
}

// A text as the address's query holds it: escaped where the query needs it,
// but with the commas and question marks of an input as typed, which a query
// may hold as they are (URLSearchParams reads either form).
function queryText(text) {
  return encodeURIComponent(text).replace(/%2C/g, ',').replace(/%3F/g, '?');
}

// The address of a state: the input (with "?" in the field found), then the
// controls where they differ from their defaults, a kept value as given.
export function addressOf(state) {
  const input = state.raw ?? fieldNames.map((name) => (name === state.kind ? '?' : state[name])).join(',');
  const kept = (name, value, plain) => {
    const text = state.kept[name] ?? (value === plain ? null : value);
    return text === null ? '' : `&${name}=${queryText(text)}`;
  };
  return `?input=${queryText(input)}${kept('per-year', state.perYear, '1')}` +
    (state.deposit !== '' ? `&deposit=${queryText(state.deposit)}` : '') +
    kept('timing', state.timing, 'end') +
    (state.kind !== 'amount' || state.kept.solve !== undefined
      ? `${kept('solve', state.kind, 'amount')}&target=${queryText(state.target)}` : '');
}

// The controls of the page, found once.
export function controls(byId) {
  return {
    fields: Object.fromEntries([...fieldNames, 'deposit', 'target'].map((name) => [name, byId(name)])),
    kinds: [...document.querySelectorAll('input[name="solve"]')],
    timings: [...document.querySelectorAll('input[name="timing"]')],
    perYear: byId('per-year'),
  };
}

// The state into the controls and the address: every field its typed text,
// but the one found, which shows `answer` where there is one.
export function write(state, page, answer = null) {
  for (const [name, field] of Object.entries(page.fields)) {
    const typed = state[name];
    const shown = name === state.kind && answer !== null ? answer : typed;
    if (field.value !== shown) field.value = shown;
    field.readOnly = name === state.kind;
  }
  page.kinds.forEach((radio) => { radio.checked = radio.value === state.kind; });
  page.timings.forEach((radio) => { radio.checked = radio.value === state.timing; });
  page.perYear.value = state.perYear;
  history.replaceState(null, '', addressOf(state));
}

// The state after the control `control` changed: a field's text, or a
// choice. A kept address value goes once its control is changed.
export function read(state, page, control) {
  const next = { ...state, kept: { ...state.kept } };
  const name = control.name === 'solve' ? 'kind' : control.name;
  if (control.name === 'solve') {
    // The field left keeps its answer where nothing had been typed there.
    const left = page.fields[state.kind];
    if (left && (state[state.kind].trim() === '' || state[state.kind].trim() === '?')) next[state.kind] = left.value;
    next.kind = control.value;
    delete next.kept.solve;
  } else if (control.name === 'timing') {
    next.timing = control.value;
    delete next.kept.timing;
  } else if (control.name === 'per-year') {
    next.perYear = control.value;
    delete next.kept['per-year'];
  } else {
    next[name] = control.value;
  }
  // Once anything is changed, the input is the fields'.
  next.raw = null;
  return next;
}

// What a kept address value is, in words, for the note beside its control.
export const keptWords = {
  'per-year': (text) => `per-year=${text}: the choices are 1, 2, 4, 12, 52 and 365; the page computes once a year until one is chosen.`,
  timing: (text) => `timing=${text}: the choices are end and start; the page computes with the end until one is chosen.`,
  solve: (text) => `solve=${text}: the choices are amount, years, rate, money and deposit; the page finds the grown amount until one is chosen.`,
};
